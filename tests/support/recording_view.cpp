/*
 * Turns every view call into a line of text and appends it to one log in the order of arrival.
 * Numbers are written in decimal, colours through colourName and texts as UTF-8. Tests that
 * compare these lines depend on the exact spelling and spacing.
 */
#include "recording_view.h"

#include <cstdio>
#include <utility>

namespace porukano {

std::string colourName(Colour colour)
{
    if (colour == kDefaultFace) return "face";
    char text[16];
    // Always eight digits, so 255 reads 0x000000FF. With the prefix and the end mark that takes 11
    // of the 16 characters.
    std::snprintf(text, sizeof text, "0x%08X", colour);
    return text;
}

void RecordingView::showCellColour(CellIndex cell, Colour colour)
{
    calls_.push_back("showCellColour(" + std::to_string(cell) + ", " + colourName(colour) + ")");
}

void RecordingView::showOverlayColour(CellIndex cell, Colour colour)
{
    calls_.push_back("showOverlayColour(" + std::to_string(cell) + ", " + colourName(colour) + ")");
}

void RecordingView::showOverlay(bool shown)
{
    // The first literal is made a std::string because two plain literals cannot be joined with +.
    calls_.push_back(std::string("showOverlay(") + (shown ? "true" : "false") + ")");
}

void RecordingView::showSwatchColour(Colour colour)
{
    calls_.push_back("showSwatchColour(" + colourName(colour) + ")");
}

void RecordingView::showProblemText(std::u16string_view text)
{
    // The text goes in without quotes, so an empty one is logged as "showProblemText()".
    calls_.push_back("showProblemText(" + utf8(text) + ")");
}

void RecordingView::showFaultsText(std::u16string_view text)
{
    calls_.push_back("showFaultsText(" + utf8(text) + ")");
}

void RecordingView::showClockText(std::u16string_view text)
{
    calls_.push_back("showClockText(" + utf8(text) + ")");
}

void RecordingView::showMessage(std::u16string_view text)
{
    calls_.push_back("showMessage(" + utf8(text) + ")");
}

void RecordingView::beep() { calls_.push_back("beep()"); }

void RecordingView::startTicking(int milliseconds)
{
    calls_.push_back("startTicking(" + std::to_string(milliseconds) + ")");
}

void RecordingView::stopTicking() { calls_.push_back("stopTicking()"); }

// Hands the log over and leaves an empty one, so the next take holds just the calls made after
// this one.
std::vector<std::string> RecordingView::take() { return std::exchange(calls_, {}); }

}  // namespace porukano
