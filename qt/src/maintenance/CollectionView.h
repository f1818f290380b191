// A scene view that holds one text and nothing else.
#pragma once

#include <QString>

#include "widgets/BaseView.h"

class CollectionView : public BaseView {
    Q_OBJECT
public:
    explicit CollectionView(QString title, QGraphicsObject *parent = nullptr)
        : BaseView(QStringLiteral("COLLECTION_VIEW"), parent),
          _title(std::move(title)) {}

    QString getTitle() const { return _title; }

private:
    QString _title;
};
