// Plays the game with whatever bytes it is given and stops the process at the
// first broken promise (see WatchedGame).
//
// The bytes are a sequence of operations. Each starts with one byte whose
// value modulo 12 selects it; arguments follow:
//   0 start                 1 setProblem(text)      2 stepUp(text)
//   3 stepDown(text)        4 pressPalette(box)     5 clickPalette(box)
//   6 clickCell(cell)       7 toggleSolution        8 1..8 ticks (op byte / 12 % 8 + 1)
//   9 ticks(count)          10 solving move(cell)   11 setProblem of "1".."12" (byte)
// text:  a length byte n; n < 128 is n bytes, one code unit each; otherwise
//        n - 128 code units of two bytes each, little-endian, any value.
// box, cell: one byte; 255 is INT_MAX, 254 INT_MIN, else byte % 24 - 4.
// count: two bytes b1 b2; 1..100 as (b1 | b2 << 8) % 100 + 1, but when b1 is
//        255, the hours-long 32000 + 4 * b2, which passes the clock's limit.
// Input that ends inside an argument ends the game.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game_invariants.h"

namespace porukano {
namespace {

// Ticks per input are bounded so that one input stays fast.
constexpr long kTickBudget = 34000;

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return position_ >= size_; }
    bool has(std::size_t count) const { return count <= size_ - position_; }
    std::uint8_t byte() { return data_[position_++]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

bool readIndex(ByteReader& in, int& index)
{
    if (!in.has(1)) return false;
    const std::uint8_t b = in.byte();
    index = b == 255 ? INT_MAX : b == 254 ? INT_MIN : b % 24 - 4;
    return true;
}

bool readText(ByteReader& in, std::u16string& text)
{
    if (!in.has(1)) return false;
    const std::uint8_t length = in.byte();
    const bool wide = length >= 128;
    const std::size_t units = wide ? length - 128u : length;
    if (!in.has(units * (wide ? 2 : 1))) return false;
    text.clear();
    for (std::size_t i = 0; i < units; ++i) {
        if (wide) {
            const std::uint8_t low = in.byte();
            text += static_cast<char16_t>(low | in.byte() << 8);
        } else {
            text += static_cast<char16_t>(in.byte());
        }
    }
    return true;
}

[[noreturn]] void broken(const std::string& what, const GameStep& step)
{
    std::fprintf(stderr, "broken promise after %s: %s\n", describe(step).c_str(), what.c_str());
    __builtin_trap();
}

void play(const std::uint8_t* data, std::size_t size)
{
    using Kind = GameStep::Kind;
    WatchedGame watched;
    ByteReader in(data, size);
    long ticksLeft = kTickBudget;

    auto run = [&](const GameStep& step) {
        if (const std::string what = watched.run(step); !what.empty()) broken(what, step);
    };

    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        GameStep step;
        switch (op % 12) {
        case 0: step.kind = Kind::kStart; break;
        case 1:
            step.kind = Kind::kSetProblem;
            if (!readText(in, step.text)) return;
            break;
        case 2:
            step.kind = Kind::kStepUp;
            if (!readText(in, step.text)) return;
            break;
        case 3:
            step.kind = Kind::kStepDown;
            if (!readText(in, step.text)) return;
            break;
        case 4:
            step.kind = Kind::kPressPalette;
            if (!readIndex(in, step.index)) return;
            break;
        case 5:
            step.kind = Kind::kClickPalette;
            if (!readIndex(in, step.index)) return;
            break;
        case 6:
            step.kind = Kind::kClickCell;
            if (!readIndex(in, step.index)) return;
            break;
        case 7: step.kind = Kind::kToggleSolution; break;
        case 8:
            step.kind = Kind::kTick;
            step.index = op / 12 % 8 + 1;
            break;
        case 9: {
            if (!in.has(2)) return;
            const int low = in.byte();
            const int high = in.byte();
            step.kind = Kind::kTick;
            step.index = low == 255 ? 32000 + 4 * high : (low | high << 8) % 100 + 1;
            break;
        }
        case 10: {
            int cell = 0;
            if (!readIndex(in, cell)) return;
            for (const GameStep& move : solvingSteps(watched.game(), (cell % 16 + 16) % 16)) run(move);
            continue;
        }
        case 11: {
            if (!in.has(1)) return;
            const std::string number = std::to_string(in.byte() % 12 + 1);
            step.kind = Kind::kSetProblem;
            step.text.assign(number.begin(), number.end());
            break;
        }
        }
        if (step.kind == Kind::kTick) {
            if (ticksLeft <= 0) continue;
            ticksLeft -= step.index;
        }
        run(step);
    }
}

}  // namespace
}  // namespace porukano

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    porukano::play(data, size);
    return 0;
}
