/*
 * Plays short square-wave tones through one audio context, made on first use. Each ring resumes
 * the context, books its tone on the context's clock after any tone still queued, and restarts the
 * timer that suspends the context again. That timer holds a plain pointer to the bell, so the
 * destructor clears it.
 */
#include "web_bell.h"

#include <algorithm>
#include <emscripten/eventloop.h>

namespace porukano::web {

namespace {

constexpr double kPitchHertz = 880;
constexpr double kLengthSeconds = 0.12;
constexpr double kGapSeconds = 0.08;
constexpr double kVolume = 0.2;
// Past the last tone's end, so that the context rests only once it is heard.
constexpr double kRestAfterMilliseconds = 250;

}  // namespace

WebBell::~WebBell()
{
    if (restTimer_ != 0) emscripten_clear_timeout(restTimer_);
}

void WebBell::unlock()
{
    // A later gesture leaves the existing context alone; the suspend below would otherwise silence
    // a beep still sounding.
    if (!context_.isUndefined()) return;
    val audioContext = val::global("AudioContext");
    if (audioContext.isUndefined()) return;
    context_ = audioContext.new_();
    context_.call<val>("suspend");
}

void WebBell::ring()
{
    unlock();
    if (context_.isUndefined()) return;
    context_.call<val>("resume");
    // Two rings at clock time 5.0 start at 5.0 and 5.2: the first stops at 5.12 and the gap moves
    // nextFree_ on.
    const double start = std::max(context_["currentTime"].as<double>(), nextFree_);
    const double stop = start + kLengthSeconds;
    nextFree_ = stop + kGapSeconds;

    val tone = context_.call<val>("createOscillator");
    tone.set("type", std::string("square"));
    tone["frequency"].set("value", kPitchHertz);
    val volume = context_.call<val>("createGain");
    // A short fade at either end keeps the tone from clicking.
    val gain = volume["gain"];
    gain.call<void>("setValueAtTime", 0, start);
    gain.call<void>("linearRampToValueAtTime", kVolume, start + 0.005);
    gain.call<void>("setValueAtTime", kVolume, stop - 0.005);
    gain.call<void>("linearRampToValueAtTime", 0, stop);
    tone.call<val>("connect", volume).call<void>("connect", context_["destination"]);
    tone.call<void>("start", start);
    tone.call<void>("stop", stop);

    if (restTimer_ != 0) emscripten_clear_timeout(restTimer_);
    // Seconds become milliseconds here; a single ring from rest waits 200 + 250 = 450.
    const double untilQuiet = (nextFree_ - context_["currentTime"].as<double>()) * 1000 + kRestAfterMilliseconds;
    restTimer_ = emscripten_set_timeout(&WebBell::restLater, untilQuiet, this);
}

void WebBell::restLater(void* bell) { static_cast<WebBell*>(bell)->rest(); }

void WebBell::rest()
{
    // The timeout has fired, so its id must not be cleared later.
    restTimer_ = 0;
    context_.call<val>("suspend");
}

}  // namespace porukano::web
