/*
 * Turns each call made on the view into one line of text and appends it to a single log, in call
 * order, so that tests can compare whole sequences as plain strings. Colours and UTF-16 texts pass
 * through the two free functions here first, which keeps the lines readable UTF-8. Taking the log
 * empties it, so each take covers just the calls since the one before.
 */
#include "recording_view.h"

#include <cstdio>
#include <utility>

namespace porukano {

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bound is tested before text[i + 1] is read, and ++i consumes the low half so the
        // loop doesn't meet it again. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // a lone surrogate
        }
        // One to four bytes by size of c: 0x3042 takes the three-byte branch and becomes E3 81 82.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string colourName(Colour colour)
{
    if (colour == kDefaultFace) return "face";
    // "0x", eight digits and the terminator need 11 of the 16 bytes.
    char text[16];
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
    calls_.push_back(std::string("showOverlay(") + (shown ? "true" : "false") + ")");
}

void RecordingView::showSwatchColour(Colour colour)
{
    calls_.push_back("showSwatchColour(" + colourName(colour) + ")");
}

void RecordingView::showProblemText(std::u16string_view text)
{
    calls_.push_back("showProblemText(" + toUtf8(text) + ")");
}

void RecordingView::showFaultsText(std::u16string_view text)
{
    calls_.push_back("showFaultsText(" + toUtf8(text) + ")");
}

void RecordingView::showClockText(std::u16string_view text)
{
    calls_.push_back("showClockText(" + toUtf8(text) + ")");
}

void RecordingView::showMessage(std::u16string_view text)
{
    calls_.push_back("showMessage(" + toUtf8(text) + ")");
}

void RecordingView::beep() { calls_.push_back("beep()"); }

void RecordingView::startTicking(int milliseconds)
{
    calls_.push_back("startTicking(" + std::to_string(milliseconds) + ")");
}

void RecordingView::stopTicking() { calls_.push_back("stopTicking()"); }

// The exchange moves the lines out and leaves an empty vector behind, without copying them.
std::vector<std::string> RecordingView::take() { return std::exchange(calls_, {}); }

}  // namespace porukano
