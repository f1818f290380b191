#include "model/MediaObject.h"

const QString MediaObject::TIME_FORMAT_RESOLUTION_HOUR = QStringLiteral("H:mm");

MediaObject::MediaObject(QObject *parent) : QObject(parent) {}

MediaObject::~MediaObject() = default;

int MediaObject::getId() { return -1; }

int MediaObject::getType() const { return TYPE_NONE; }

bool MediaObject::isPlayable() { return false; }

bool MediaObject::isBlockedByParentalControl() { return false; }

bool MediaObject::isTimeShift() { return false; }

AvContent *MediaObject::getAvContent() const { return nullptr; }

MediaObject *MediaObject::getParent() const { return nullptr; }
