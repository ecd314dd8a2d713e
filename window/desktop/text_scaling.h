#pragma once

#include <QByteArrayView>
#include <QVariant>

namespace porukano {

// Large Text on native Wayland. Through X11 the desktop's larger text comes
// as a higher Xft.dpi, and the toolkit scales the whole window by it. Its
// Wayland platform reads no such setting, so the game reads the one the
// desktop publishes to every program, GNOME's text-scaling-factor, through
// the settings portal, and hands it to the toolkit as the same dots per
// inch.

// The text scaling factor in the settings portal's answer: ReadOne's value,
// or Read's, which wraps it once more. 1 when the answer holds no number,
// one that is not finite or not above 0, or one below 1: the toolkit
// scales a window by no less than 1, and would shrink only the text given
// in points. Above 3, the most the desktop's setting takes, it is 3.
double textScalingFactor(const QVariant& answer);

// Whether the toolkit tries its Wayland platform first: `chosen` is the
// platform named by -platform or QT_QPA_PLATFORM (empty when neither),
// which it tries alone; otherwise it prefers Wayland where a Wayland
// display or session is set.
bool triesWaylandFirst(QByteArrayView chosen, bool waylandDisplay, bool waylandSession);

// Before the toolkit starts, with main's arguments: where the window will be
// drawn on Wayland, asks the settings portal for the desktop's text scaling
// factor, waiting a short time at most, and lets the toolkit scale the whole
// window by it. Elsewhere it does nothing; a dots per inch already set for
// the toolkit's Wayland platform is kept.
void followDesktopTextScaling(int argc, char* argv[]);

}  // namespace porukano
