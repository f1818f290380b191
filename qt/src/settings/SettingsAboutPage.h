// The about page: a release-notes heading with the program's version, then the theme's
// "about.html" and "legalNotice.html" in a read-only browser as tall as they are. It is a page
// of the introduction and the about tab of the settings screen.
#pragma once

#include "maintenance/ContentPage.h"

class QGridLayout;
class QLabel;
class UIOption;
class ZRTextBrowser;

class SettingsAboutPage : public ContentPage {
    Q_OBJECT
public:
    // `text` follows the heading: the version.
    explicit SettingsAboutPage(QString text);

    virtual void initialize(UIOption *) {}
    // Sizes the label and the browser to the text column and lays them out, label above browser;
    // a second call keeps the layout.
    void initializeLayout();

    ZRTextBrowser *aboutBox() const { return _aboutBox; }
    QLabel *versionLabel() const { return _versionLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitBrowser();

    ZRTextBrowser *_aboutBox;
    QLabel *_versionLabel;
    QGridLayout *_layout;
};
