#pragma once
#include <QStringList>

class QWidget;

// What a person would see wrong on a laid-out frame: controls (direct
// children) that overlap, and captions or texts that do not fit their
// control. Empty when the frame is fine.
QStringList LayoutFaults(const QWidget* frame);
