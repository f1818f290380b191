// Whether the texts of a view show whole: the scene is painted through a paint engine that
// notes every text run with the clip it is drawn under (a widget's rectangle, an item's shape,
// the screen), and a run that reaches past its clip is cut. A run that ends in "…" was elided by
// its widget on purpose and passes when it fits.
#pragma once

#include <functional>
#include <vector>

#include <QRectF>
#include <QSize>
#include <QString>

class DictionaryHandler;
class QGraphicsScene;

namespace vemo_test {

struct CutText {
    QString text;
    // The catalogue's id of the text (with its arguments filled in, the nearest id), else empty.
    QString message;
    // The deepest widget or item under the text's start: its object name, else its class.
    QString widget;
    QRectF drawn;
    QRectF room;
};

// The texts of the scene's `area` (the screen) that are cut. Every item is made to clip to its
// shape while it is painted, so that a text running past its item counts as cut too.
std::vector<CutText> cutTexts(QGraphicsScene &scene, const QRectF &area);

// The screens a view's texts must fit: 1920 x 1080 and 1280 x 720.
const std::vector<QSize> &textFitScreens();

// For every language of the dictionary and each of textFitScreens(): installs the language,
// sets the screen size, has `make` build the view for that screen and expects no cut text in it,
// naming the message, the language, the screen and the widget of each. English is installed
// again at the end.
void expectTextsFit(DictionaryHandler &dictionary, const std::function<QGraphicsScene *(QSize screen)> &make);

} // namespace vemo_test
