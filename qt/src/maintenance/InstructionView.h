// One step of the first-run instructions: a heading, a body text and a picture of the theme's
// "intro/images/" folder, laid out as a small HTML document in a read-only browser that is as
// tall as the text and the picture.
#pragma once

#include "maintenance/ContentPage.h"

class QGridLayout;
class ZRTextBrowser;

class InstructionView : public ContentPage {
    Q_OBJECT
public:
    // Heading and text are shown as markup; an empty picture name shows none.
    InstructionView(QString heading, QString text, QString picture);

    virtual void initialize() {}
    ZRTextBrowser *textBrowser() const { return _textBrowser; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QGridLayout *_layout;
    ZRTextBrowser *_textBrowser;
};
