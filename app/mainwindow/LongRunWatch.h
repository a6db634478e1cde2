#pragma once
// The window of a long run: a script or a console program that has gone on for a while shows
// "Skrypt działa…" or "Program działa…" with "Przerwij" (Esc), and while the run goes on only that
// window takes input. Both kinds of run share the one window; the innermost run asks it.
#include "script/RunWatch.h"

#include <QString>

namespace zolvi {

class LongRunWatch : public RunWatch
{
public:
    explicit LongRunWatch(QString text) : m_text(std::move(text)) {}

    void started() override;
    // After the delay: shows the window, lets it take its events and answers whether "Przerwij" was
    // pressed during this run. The press stops every run then going on: a script's console program and
    // the script with it.
    bool stopRequested() override;
    void ended() override;

    // How long a run goes on before the window shows.
    static void setDelay(int ms);
    // True while the window takes its events: nothing else of the editor is to act then.
    static bool pumping();

private:
    QString m_text;
};

// The watches of the two kinds of run: "Skrypt działa…" and "Program działa…".
LongRunWatch &scriptRunWatch();
LongRunWatch &programRunWatch();

} // namespace zolvi
