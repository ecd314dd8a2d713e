/*
 * Builds a window from a table of rows that give each control's kind, place, colours and text.
 * buildForm sets up the form, then makes, names and places one control per row, and chainFocus
 * links the tab order once all exist. Object names from controlName tie the steps together:
 * parentOf looks up an outer control by name, so its row must come before the rows inside it, and
 * showColourMarks finds boxes the same way, so it must run after buildForm. Each control is owned
 * by its Qt parent.
 */
#include "control_builder.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

#include "box.h"
#include "colour_mapping.h"
#include "command_button.h"
#include "fonts.h"
#include "picture.h"
#include "pixel_rect.h"
#include "proportional_space_label.h"
#include "qt_text.h"
#include "spoken_label.h"
#include "text_box.h"

namespace porukano {

namespace {

// The size is passed because a string_view need not end in a null character.
QString fromName(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// Paints back and fore colour into the two roles this kind of control uses.
void applyColours(QWidget& widget, const ControlRow& row, QPalette::ColorRole backRole,
                  QPalette::ColorRole foreRole)
{
    QPalette palette = standalonePalette(widget);
    const TextColours shown = textColours(row.back, row.fore, palette, backRole, foreRole);
    // Without a colour group setColor fills the active, inactive and disabled groups alike, so a
    // disabled control keeps these colours.
    palette.setColor(backRole, shown.back);
    palette.setColor(foreRole, shown.fore);
    widget.setPalette(palette);
}

QString accessibleName(const ControlRow& row)
{
    QString name = toQString(row.accessibleName);
    if (name.contains(QLatin1String("%1"))) {
        // Counts from 1 along the rows of the board: with a side of 4, index 6 puts 2 in %1 and 3
        // in %2.
        name = name.arg(row.index / kBoardSide + 1).arg(row.index % kBoardSide + 1);
    }
    return name;
}

Qt::Alignment horizontal(Alignment alignment)
{
    return alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

QWidget* makeBox(QWidget& parent, const ControlRow& row)
{
    auto* box = new Box(&parent);
    box->setBackColour(row.back);
    if (row.kind == ControlKind::PictureBox) box->setPicture(makeDecorativePicture());
    return box;
}

// The design face holds every character the game writes, but the player may
// type anything: the first typed character it lacks lets the box borrow
// glyphs from other faces from then on, as it would have from the start.
void borrowGlyphsForTypedText(QLineEdit& textBox)
{
    // A font that may already borrow glyphs needs no watching.
    if (!(textBox.font().styleStrategy() & QFont::NoFontMerging)) return;
    // textEdited reports the player's typing but not setText. The text box is also the context
    // object, so the connection ends with it and the captured reference cannot outlive it.
    QObject::connect(&textBox, &QLineEdit::textEdited, &textBox, [&textBox](const QString& text) {
        QFont font = textBox.font();
        // The first test makes the switch happen once; after it, further typing costs no glyph
        // search.
        if (!(font.styleStrategy() & QFont::NoFontMerging) || holdsEveryCharacter(font, text)) return;
        font.setStyleStrategy(QFont::PreferDefault);
        textBox.setFont(font);
    });
}

QWidget* makeTextBox(QWidget& parent, const ControlRow& row)
{
    auto* textBox = new TextBox(&parent);
    applyColours(*textBox, row, QPalette::Base, QPalette::Text);
    textBox->setFont(designFont(row.font));
    textBox->setAlignment(horizontal(row.alignment) | Qt::AlignVCenter);
    textBox->setText(toQString(row.text));
    borrowGlyphsForTypedText(*textBox);
    return textBox;
}

QWidget* makeButton(QWidget& parent, const ControlRow& row)
{
    auto* button = new CommandButton(&parent);
    applyColours(*button, row, QPalette::Button, QPalette::ButtonText);
    // A colour the layout gives fills the face, as on the boxes; a default
    // button keeps the desktop's look.
    button->setSolidFace(!isSystemColour(row.back));
    button->setText(toQString(row.text));
    // Must follow setText, since the font is chosen by the caption the button holds.
    button->setFont(captionFont(button->text()));
    return button;
}

QWidget* makeLabel(QWidget& parent, const ControlRow& row)
{
    auto* label = row.spacesHoldABox ? new ProportionalSpaceLabel(&parent) : new SpokenLabel(&parent);
    applyColours(*label, row, QPalette::Window, QPalette::WindowText);
    // Without this a label would not paint its own back colour and the parent would show through.
    label->setAutoFillBackground(true);
    label->setFont(designFont(row.font));
    label->setAlignment(horizontal(row.alignment) | Qt::AlignTop);
    label->setWordWrap(true);
    // Keeps Qt from guessing at rich text, so a caption holding angle brackets is shown as
    // written.
    label->setTextFormat(Qt::PlainText);
    label->setText(toQString(row.text));
    label->setSpokenText(toQString(row.accessibleName));
    // Labels lie beneath the boxes, text boxes and buttons that overlap them.
    label->lower();
    return label;
}

QWidget* makeWidget(QWidget& parent, const ControlRow& row)
{
    switch (row.kind) {
    case ControlKind::PictureBox:
    case ControlKind::Box: return makeBox(parent, row);
    case ControlKind::TextBox: return makeTextBox(parent, row);
    case ControlKind::Button: return makeButton(parent, row);
    case ControlKind::Label: return makeLabel(parent, row);
    case ControlKind::Timer: break;
    }
    // buildForm uses the result without a null check and handles timers before it gets here, so a
    // new kind of control needs a case of its own above.
    return nullptr;
}

void makeTimer(QWidget& form, const ControlRow& row)
{
    auto* timer = new QTimer(&form);
    timer->setObjectName(controlName(row.name, row.index));
    // Qt's default coarse timers may be off by about 5 percent of the period.
    timer->setTimerType(Qt::PreciseTimer);
    // A period of 0 or less leaves the timer stopped but still findable by name; starting it with
    // 0 would fire it on every pass of the event loop.
    if (row.periodMs > 0) timer->start(row.periodMs);
}

QWidget& parentOf(QWidget& form, const ControlRow& row)
{
    if (row.insideOf.empty()) return form;
    // Inner and outer controls share an index: a row with index 3 goes into the outer control
    // numbered 3. If none is found, the control lands directly on the form.
    auto* outer = form.findChild<QWidget*>(controlName(row.insideOf, row.index));
    return outer != nullptr ? *outer : form;
}

// Rectangles are measured from the inside of the parent, past its border.
QRect placeIn(const QWidget& parent, const TwipsRect& rect)
{
    // Inside a parent with a frame 2 pixels wide, a child at (0, 0) is placed at (2, 2).
    return toPixels(rect).translated(parent.contentsRect().topLeft());
}

void chainFocus(std::vector<std::pair<int, QWidget*>>& focusable)
{
    // setTabOrder links one pair at a time, so the pairs must be taken in rising order. The sort
    // is not stable: rows sharing a tab index may come out in either order.
    std::ranges::sort(focusable, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(focusable[i - 1].second, focusable[i].second);
    }
    // The control with the lowest tab index has the focus when the window opens.
    if (!focusable.empty()) focusable.front().second->setFocus();
}

}  // namespace

QString controlName(std::string_view name, int index)
{
    // A negative index marks a control that stands alone and keeps its bare name; others get
    // theirs as in "name(2)".
    if (index < 0) return fromName(name);
    return QStringLiteral("%1(%2)").arg(fromName(name)).arg(index);
}

void buildForm(QWidget& form, const FormLayout& formLayout, std::span<const ControlRow> controls)
{
    form.setObjectName(fromName(formLayout.name));
    form.setWindowTitle(toQString(formLayout.caption));
    form.setAccessibleName(toQString(formLayout.accessibleName));
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, toQColor(formLayout.back, palette.color(QPalette::Window)));
    palette.setColor(QPalette::WindowText, toQColor(formLayout.fore, palette.color(QPalette::WindowText)));
    form.setPalette(palette);
    const QRect outer = toPixels(formLayout.rect);
    // resize sets the inside of the window without its title bar and frame, while move places the
    // outer corner of that frame.
    form.resize(outer.size());
    form.move(outer.topLeft());

    std::vector<std::pair<int, QWidget*>> focusable;
    for (const ControlRow& row : controls) {
        if (row.kind == ControlKind::Timer) {
            makeTimer(form, row);
            continue;
        }
        QWidget& parent = parentOf(form, row);
        QWidget* widget = makeWidget(parent, row);
        widget->setObjectName(controlName(row.name, row.index));
        widget->setGeometry(placeIn(parent, row.rect));
        // Labels are left out because makeLabel has already handed their name to setSpokenText.
        if (!row.accessibleName.empty() && row.kind != ControlKind::Label) {
            widget->setAccessibleName(accessibleName(row));
        }
        if (row.tabIndex >= 0) {
            // Only collected here, since the order of the rows also decides which sibling lies on
            // top and need not match the tab order.
            focusable.emplace_back(row.tabIndex, widget);
        } else {
            // Keeps the control from taking the focus by a click as well as by Tab.
            widget->setFocusPolicy(Qt::NoFocus);
        }
    }
    chainFocus(focusable);
}

void showColourMarks(QWidget& form, std::span<const ControlRow> controls)
{
    for (const ControlRow& row : controls) {
        if (row.mark.place == MarkPlace::None) continue;
        // The lookup by type gives null for a row that is not a Box, or one not built yet, and
        // such a row is passed over.
        if (auto* box = form.findChild<Box*>(controlName(row.name, row.index))) box->showColourMark(row.mark);
    }
}

}  // namespace porukano
