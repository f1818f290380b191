#include "widgets/Action.h"

Action::Action(QObject *parent, Actions code, QVariant param) : QObject(parent), param_(std::move(param)), sender_(parent) {
    setAction(code);
}
