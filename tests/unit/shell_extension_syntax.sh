#!/usr/bin/env bash
# Both flavours of the GNOME Shell extension parse: GNOME 43's as scripts,
# GNOME 45's as ES modules that never reach for the old `imports`.
#   shell_extension_syntax.sh FOLDER_43 FOLDER_45
set -euo pipefail
for file in "$1"/*.js; do
  node --check "$file"
done
for file in "$2"/*.js; do
  node --input-type=module --check < "$file"
  if grep -n 'imports\.' "$file"; then
    echo "$file: GNOME 45 and later have no imports object" >&2
    exit 1
  fi
done
