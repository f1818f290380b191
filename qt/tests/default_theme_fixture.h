// The default theme laid out beside the test programs, with the theme caches empty before and
// after each test.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/SvgTool.h"

class DefaultThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        VariableHandler::createInstance({QStringLiteral("VemoMTV")});
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
        theme = VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    }
    void TearDown() override {
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    QString theme;
};
