// The first page of the introduction: the end-user agreement, a document of the theme's
// introduction folder, with the frame's buttons turned into reject (left) and accept (right).
// The browser is as tall as the document, so the frame's scroll area does the scrolling.
#pragma once

#include "maintenance/ContentPage.h"

class QGridLayout;
class ZRTextBrowser;

class IntroEula : public ContentPage {
    Q_OBJECT
public:
    // `fileName` names the document in the theme's "intro/" folder.
    explicit IntroEula(QString fileName);

    void leftButtonAction() override { emit signal_eula_accepted(false); }
    void rigthButtonAction() override { emit signal_eula_accepted(true); }

    ZRTextBrowser *textBrowser() const { return _textBrowser; }

signals:
    void signal_eula_accepted(bool isAccepted);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initializeLayout();
    // Fits the browser to the text column, as tall as the document plus `extra`.
    void fitBrowser(int extra);

    ZRTextBrowser *_textBrowser;
    QGridLayout *_layout;
};
