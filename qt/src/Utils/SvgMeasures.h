// What the picture decoder found of the theme's SVG sheets: whether it read each sheet, the
// bounds of each element (when it found them within its limits), and at which sizes it drew each
// element within its limits or not. Kept by the sheet's content (its
// digest), in memory and in the file "svg_measures" of the data folder, so that a later start
// does not ask again; a file written under other limits or by another Qt is not taken. User
// interface thread only.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QRectF>
#include <QSize>
#include <QString>

#include "Utils/PictureDecoder.h"

class SvgMeasures {
public:
    // What is known of drawing an element at a size: drawn within the limits at that size or a
    // larger one, refused at that size or a smaller one, or not known.
    enum class Known { Within, Refused, Unknown };

    std::optional<bool> sheetReads(const picture_decoder::Digest &sheet);
    void setSheetReads(const picture_decoder::Digest &sheet, bool reads);
    Known element(const picture_decoder::Digest &sheet, const QString &id, QSize size);
    void setElement(const picture_decoder::Digest &sheet, const QString &id, QSize size, bool within);
    // The element's bounds; an empty rectangle when the decoder could not find them within its
    // limits (or the sheet lacks the element); nothing when not known.
    std::optional<QRectF> bounds(const picture_decoder::Digest &sheet, const QString &id);
    void setBounds(const picture_decoder::Digest &sheet, const QString &id, const QRectF &bounds);

    // Test control: forgets what is in memory; the file is read again at the next look.
    void forget();

private:
    struct Element {
        std::optional<QRectF> bounds;
        // Sizes drawn within the limits, and sizes refused; none within another of its kind.
        std::vector<QSize> within, refused;
    };
    struct Sheet {
        std::optional<bool> reads;
        std::map<QString, Element> elements;
    };

    // Reads the file once the data folder is known; what was measured before stays.
    void load();
    void save();
    void add(Sheet &sheet, const QString &id, QSize size, bool within);

    std::map<picture_decoder::Digest, Sheet> sheets_;
    int entries_ = 0;
    bool loaded_ = false;
    bool toldUnsaved_ = false;
};
