/*
 * Joins the texts of the control table, and for the whole window also the caption and the game's
 * texts, into one string, then reduces it to its distinct characters.
 */
#include "window_characters.h"

#include <QSet>
#include <QStringView>
#include <string_view>

#include "control_table.h"
#include "game_texts.h"
#include "qt_text.h"

namespace porukano {

namespace {

// Each character of `text` once, in order: the font code looks each up in a face.
QString eachOnce(QStringView text)
{
    QString characters;
    QSet<char32_t> seen;
    // Goes by whole code points, not UTF-16 units, so a surrogate pair stays one character; "abca"
    // gives "abc", and an empty text gives an empty string.
    for (const char32_t character : text.toUcs4()) {
        if (!seen.contains(character)) {
            seen.insert(character);
            characters += QString::fromUcs4(&character, 1);
        }
    }
    return characters;
}

}  // namespace

QString captionCharacters()
{
    QString captions;
    for (const ControlRow& row : kControls) {
        if (row.kind == ControlKind::Button) captions += toQString(row.text);
    }
    return eachOnce(captions);
}

QString windowCharacters()
{
    QString texts = toQString(kForm.caption);
    for (const ControlRow& row : kControls) texts += toQString(row.text);
    for (const std::u16string_view text : kGameTexts) texts += toQString(text);
    return eachOnce(texts);
}

}  // namespace porukano
