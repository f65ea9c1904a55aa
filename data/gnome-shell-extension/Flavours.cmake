# The host's GNOME Shell extension in the two shapes GNOME Shell loads, made
# from one source: GNOME 43 and 44 load `imports` scripts, GNOME 45 and later
# ES modules. `vantoro_shell_extension(FLAVOUR FOLDER)` writes one flavour into
# FOLDER; only the lines that differ are given here.

function(vantoro_shell_extension flavour folder)
  set(source ${CMAKE_SOURCE_DIR}/data/gnome-shell-extension)
  if(flavour STREQUAL "43")
    set(VANTORO_SHELL_VERSIONS [=["43", "44"]=])
    set(VANTORO_SHELL_EXPORT "var ")
    set(VANTORO_SHELL_EXTENSION_CLASS "class VantoroExtension")
    set(VANTORO_SHELL_INIT [=[
function init() {
    return new VantoroExtension();
}
]=])
    set(extension_imports [=[
const { Gio, GLib, Meta, Shell } = imports.gi;
const Main = imports.ui.main;
const Me = imports.misc.extensionUtils.getCurrentExtension();
const { Glow, Island, Layer } = Me.imports.overlays;]=])
    set(overlays_imports [=[
const { Clutter, Cogl, Gio, Graphene, St } = imports.gi;
const Main = imports.ui.main;]=])
  elseif(flavour STREQUAL "45")
    set(VANTORO_SHELL_VERSIONS [=["45", "46", "47", "48", "49", "50"]=])
    set(VANTORO_SHELL_EXPORT "export const ")
    set(VANTORO_SHELL_EXTENSION_CLASS "export default class VantoroExtension extends Extension")
    set(VANTORO_SHELL_INIT "")
    set(extension_imports [=[
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import { Extension } from 'resource:///org/gnome/shell/extensions/extension.js';
import { Glow, Island, Layer } from './overlays.js';]=])
    set(overlays_imports [=[
import Clutter from 'gi://Clutter';
import Cogl from 'gi://Cogl';
import Gio from 'gi://Gio';
import Graphene from 'gi://Graphene';
import St from 'gi://St';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';]=])
  else()
    message(FATAL_ERROR "no GNOME Shell extension flavour ${flavour} (43 or 45)")
  endif()
  configure_file(${source}/metadata.json.in ${folder}/metadata.json @ONLY)
  set(VANTORO_SHELL_IMPORTS "${extension_imports}")
  configure_file(${source}/extension.js.in ${folder}/extension.js @ONLY)
  set(VANTORO_SHELL_IMPORTS "${overlays_imports}")
  configure_file(${source}/overlays.js.in ${folder}/overlays.js @ONLY)
endfunction()
