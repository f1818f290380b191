// The horizontal header of the recordings table: above each column the title of the shown
// group's list at that column, translated when it is one of the recorder's playlist keys,
// left-aligned and elided, over a line along the section's bottom. A click changes nothing.
#pragma once

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QPointer>
#include <QStringList>

#include "model/MediaListGroup.h"
class Properties;

class RecViewHeaderSection : public QHeaderView {
    Q_OBJECT
public:
    // Neither is owned; null properties read every key's default.
    RecViewHeaderSection(Properties *properties, MediaListGroup *group);
    ~RecViewHeaderSection() override;

    // Sections that report clicks (Qt's sectionClicked).
    void setClickable(bool clickable) { setSectionsClickable(clickable); }
    // A group (not null) also re-reads the theme.
    void setMediaListGroup(MediaListGroup *group);
    MediaListGroup *mediaListGroup() const { return group_; }
    // The translation of a playlist key, any other title unchanged.
    QString getTitleText(const QString &title) const;
    // The recorder's playlist keys, in their fixed order.
    static const QStringList &titleKeys();
    // Where the title of a section goes.
    QRectF titleRect(const QRect &section) const;
    const QFont &titleFont() const { return titleFont_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void initLayout();

    QPointer<MediaListGroup> group_;
    Properties *properties_;
    QStringList titleTexts_;
    QFont titleFont_;
    QColor titleColor_;
    QColor lineColor_;
    double leftMargin_ = 5;
    double topMargin_ = 2;
    double rightMargin_ = 5;
    double bottomMargin_ = 2;
    double lineWidth_ = 1;
};
