#pragma once
#include <QtGlobal>

class QPainter;

// The red wave under a misspelt word, as Qt draws it under rich text: 4
// pixels a period, from left to right along y.
void DrawSpellingWave(QPainter& painter, qreal left, qreal right, qreal y);
