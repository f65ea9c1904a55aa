#pragma once

#include <QImage>
#include <QString>

// Compares a rendering with its reference PNG: each channel may differ by
// `tolerance`, on all but a few pixels (antialiasing and rounding move edges
// by a pixel between builds). With VANTORO_UPDATE_REFERENCES=1 in the
// environment the reference is written instead, to be looked at and committed.
bool matchesReference(const QImage& actual, const QString& path, QString* why, int tolerance = 6);
