// The settings screen's tests: a theme folder and a settings store of the test's own, the
// screen set to 1920 x 1080, and options over real engine options that report their changes.
#pragma once

#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

#include "Utils/ScreenGeometryUtils.h"
#include "bridge/UIOption.h"
#include "bridge/UIOptionGroup.h"
#include "morvane/ParentalControlOption.h"
#include "theme_fixture.h"
#include "widgets/Action.h"

class SettingsTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dataFolder() + QStringLiteral("/config"));
        QCoreApplication::setOrganizationName(QStringLiteral("Vemo Tests"));
        QCoreApplication::setApplicationName(QStringLiteral("SettingsTest"));
        QSettings().clear();
        write("settings.properties", "string:text-font:Arial, 18, 1, 0\n");
        write("general.properties", "int:kinetic_scrolling_threshold:1\n");
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
    }
    void TearDown() override {
        QSettings().clear();
        options.clear();
        ThemeFolderTest::TearDown();
    }
    // An option of the interface's own kind (it reports each change of its value).
    UIOption *option(UIOption::UIOptionType type, const QString &id, const QStringList &values = {},
                     const QString &value = QString(),
                     UIOption::UIOptionCategory category = UIOption::CATEGORY_GENERAL) {
        options.emplace_back(UIOption::createUIOption(type, category, id, id + QStringLiteral(".description"), false));
        UIOption *made = options.back().get();
        made->setPossibleStringValues(values);
        if (!value.isNull())
            made->setValue(value);
        return made;
    }
    // The engine's parental-control group as the engine makes it, wrapped.
    UIOptionGroup *parentalGroup() {
        parental = std::make_unique<ParentalControlOption>();
        parental->init("contentengine.option.id");
        parentalWrapper = std::make_unique<UIOptionGroup>();
        parentalWrapper->init(static_cast<OptionGroup *>(parental.get()));
        return parentalWrapper.get();
    }
    Option *parentalMember(const char *id) {
        for (Option *member : *parental->getOptions())
            if (member->getId() == id)
                return member;
        return nullptr;
    }
    // Shows the widget as an active window, so that it can take the keyboard focus.
    static void showActive(QWidget &widget) {
        widget.resize(1200, 700);
        widget.show();
        widget.activateWindow();
        QApplication::setActiveWindow(&widget);
        QCoreApplication::processEvents();
    }
    // The code an editor leaves of an action with `code`.
    template <class Editor> static int leftOf(Editor &editor, Action::Actions code) {
        Action action(nullptr, code);
        editor.handleAction(&action);
        return action.getAction();
    }

    std::vector<std::unique_ptr<UIOption>> options;
    std::unique_ptr<ParentalControlOption> parental;
    std::unique_ptr<UIOptionGroup> parentalWrapper;
};
