#pragma once

class QWidget;

// A window's mouse pointer by the old numbers. It shows over the window's
// controls too, so the user sees it wherever the mouse is.
constexpr int vbDefault = 0;
constexpr int vbHourglass = 11;
constexpr int vbArrowQuestion = 14;

int MousePointer(const QWidget* window);
void SetMousePointer(QWidget* window, int pointer);

// The hourglass while a handler works; the default pointer when it ends,
// however it ends.
class HourglassPointer {
public:
    explicit HourglassPointer(QWidget* window);
    ~HourglassPointer();
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;

private:
    QWidget* m_window;
};
