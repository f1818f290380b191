#include "bridge/UIOptionList.h"

#include <QCoreApplication>

#include "morvane/Option.h"

QString UIOptionList::getCategoryString(int category) {
    if (category == Option::OPTION_CATEGORY_NOCATEGORY)
        return QString();
    if (category < Option::OPTION_CATEGORY_GENERAL || category > Option::OPTION_CATEGORY_TELEVISION)
        return QStringLiteral("No category");
    const std::string id = Option::getOptionCategoryString(Option::OptionCategory(category));
    return QCoreApplication::translate("UIOptionList", id.c_str());
}
