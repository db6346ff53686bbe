#pragma once
// Long work keeps the event loop from the windows while it runs, so a
// text it shows must reach the screen before the work goes on. A window
// just shown is put on screen by the window system a little later; until
// then nothing can be painted into it, and it would show whatever stood
// there before (a question just answered) for the whole first step.

class QWidget;

namespace zv::Utility {

// Paints `control` now, with its window's pending events (not the
// operator's keys and clicks). The first time, a window the window system
// has not put on screen yet is waited for, a second at most.
void PaintNow(QWidget *control);

}  // namespace zv::Utility
