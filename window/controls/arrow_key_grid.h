#pragma once

#include <QObject>
#include <QWidget>
#include <span>
#include <vector>

namespace porukano {

// Moves the keyboard focus among controls laid out in rows of a fixed
// length, as the arrow keys point: to the neighbour in that direction, or
// nowhere at an edge (no wrapping). Only the focus moves; nothing else
// happens to the controls.
class ArrowKeyGrid : public QObject {
    Q_OBJECT

public:
    // controls in reading order, columns to a row.
    ArrowKeyGrid(std::span<QWidget* const> controls, int columns, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The neighbour of controls_[from] in the arrow's direction, or -1.
    int neighbour(int from, int key) const;

    std::vector<QWidget*> controls_;
    int columns_;
};

}  // namespace porukano
