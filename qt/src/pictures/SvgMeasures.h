// What the picture decoder found of the theme's SVG sheets, by the sheet's content (its digest):
// whether it read each sheet, and the bounds of each element. What depends only on the content,
// the rules of what a sheet may hold and the decoder's limits (a sheet read or refused by its
// content, an element's bounds) is kept in the file "svg_measures" of the data folder for later
// starts, under a heading that names those rules and limits; a file made under others is not
// taken. What the decoder could not do within its limits of processor time or memory depends on
// the machine's load at the time: it is kept for the run only, and so are the sizes an element
// could not be drawn at. User interface thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>

#include "pictures/PictureDecoder.h"

class SvgMeasures {
public:
    // Whether the sheet may be read: true or false when the decoder gave its verdict (in this run
    // or an earlier one), nothing when not known.
    std::optional<bool> sheetReads(const picture_decoder::Digest &sheet);
    // An Unknown verdict is not kept.
    void setSheetReads(const picture_decoder::Digest &sheet, picture_decoder::Verdict verdict);
    // The element's bounds; an empty rectangle when the decoder could not find them (or the sheet
    // lacks the element); nothing when not known.
    std::optional<QRectF> bounds(const picture_decoder::Digest &sheet, const QString &id);
    void setBounds(const picture_decoder::Digest &sheet, const QString &id, picture_decoder::Verdict verdict,
                   const QRectF &bounds);
    // Whether the decoder could not draw the element at `size`, or at a smaller size, in this run.
    bool refused(const picture_decoder::Digest &sheet, const QString &id, QSize size) const;
    void setRefused(const picture_decoder::Digest &sheet, const QString &id, QSize size);

    // Whether something is to be kept that the file does not hold yet.
    bool unsaved() const { return unsaved_; }
    // Writes the file anew: the newest of what is kept, below what its reader takes.
    void save();
    // Test control: forgets what is in memory, as a new start would; the file is read again at the
    // next look.
    void forget();

private:
    using Key = std::pair<picture_decoder::Digest, QString>; // an empty id: the sheet itself
    struct Found {
        bool within = false;
        QRectF bounds;
        // Kept for later starts: in the order taken, the file's oldest first. 0: this run only.
        uint64_t age = 0;
    };

    // Reads the file once the data folder is known.
    void load();
    void set(const Key &key, picture_decoder::Verdict verdict, const QRectF &bounds);
    void keep(const Key &key, Found found);
    std::optional<Found> find(const Key &key);

    std::map<Key, Found> found_;
    // What is kept for later starts, oldest first.
    std::map<uint64_t, Key> byAge_;
    uint64_t nextAge_ = 1;
    // Sizes refused in this run, none within another.
    std::map<Key, std::vector<QSize>> refused_;
    int refusedCount_ = 0;
    bool loaded_ = false;
    bool unsaved_ = false;
    bool toldUnsaved_ = false;
};
