#pragma once

#include <QByteArray>

class SeededRandom;

// A small face-photo stand-in (JPEG, 120 x 150) drawn with QPainter: background,
// shoulders, face and hair in colours from the generator.
namespace Portrait {
QByteArray Jpeg(SeededRandom &random, bool female);
}
