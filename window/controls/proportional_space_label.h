#pragma once

#include <QTextLayout>
#include <memory>

#include "spoken_label.h"

namespace porukano {

// A caption whose ideographic spaces make room for a box laid over them, as
// in "第　　　　問" around the problem-number box. A proportional Japanese
// face sets such a space at about two thirds of an em; where the face in use
// sets it wider, this label sets it at two thirds, so that the caption keeps
// to one line around its box. The text it holds, the wrapping within its
// rectangle and the clipping at its edges are those of any label.
class ProportionalSpaceLabel : public SpokenLabel {
    Q_OBJECT

public:
    explicit ProportionalSpaceLabel(QWidget* parent = nullptr);

    // The width of one ideographic space as this label sets it.
    qreal ideographicSpaceWidth() const;

    // The label's text laid out in its contents rectangle, line by line,
    // exactly as it is drawn (before clipping).
    std::unique_ptr<QTextLayout> layOutText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width the face itself gives an ideographic space.
    qreal faceSpaceWidth() const;
    // How much narrower than faceWidth, the face's own, a space is set.
    qreal spaceNarrowing(qreal faceWidth) const;
};

}  // namespace porukano
