// The introduction's tests: a theme folder of the test's own, the screen and its unit grid set
// by the test (the offscreen screen is 800 x 600), and pages that record what they are asked.
#pragma once

#include <QStringList>

#include "Utils/ScreenGeometryUtils.h"
#include "maintenance/ContentPage.h"
#include "theme_fixture.h"

class IntroTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        setScreen(1920);
    }
    void TearDown() override {
        setScreen(1920);
        ThemeFolderTest::TearDown();
    }
    static void setScreen(int width) {
        ScreenGeometryUtils::setScreenSize(QSize(width, 1080));
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
    }
};

// A page whose button actions go into a shared log, with its protected state in reach.
class StubPage : public ContentPage {
public:
    explicit StubPage(QString title, QStringList *log = nullptr, QString left = QStringLiteral("Back"),
                      QString right = QStringLiteral("Next"))
        : log_(log) {
        setTitleText(std::move(title));
        setNameOfLeftButton(std::move(left));
        setNameOfRigthButton(std::move(right));
    }
    void leftButtonAction() override { record(QStringLiteral(":left")); }
    void rigthButtonAction() override { record(QStringLiteral(":right")); }

    QList<QWidget *> &focusWidgets() { return _focusWidgets; }
    int &focusIndex() { return _focusIndex; }
    int contentWidth() const { return _contentWidth; }
    int contentTotalWidth() const { return _contentTotalWidth; }
    void setButtonStates(bool left, bool right) {
        _leftButtonState = left;
        _rigthButtonState = right;
    }
    int stateConnections() {
        return receivers(SIGNAL(signal_leftButtonState(bool))) + receivers(SIGNAL(signal_rigthButtonState(bool)));
    }

private:
    void record(const QString &what) {
        if (log_)
            log_->append(getTitleText() + what);
    }
    QStringList *log_;
};
