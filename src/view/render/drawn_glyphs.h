#pragma once

#include "view/pdf_text/text_maps.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QSet>

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

class QGlyphRun;
class QTextLayout;
class QTextLine;

namespace zorvex::render {

// Notes, font by font, the characters each drawn glyph stood for and the
// order in which glyphs were first drawn: what pdftext::rewriteTextMaps needs
// to give a PDF the text that was drawn. Record each laid-out text just as it
// is drawn, and every text drawn on the device, so the order matches the
// PDF writer's numbering. Where one glyph was drawn for different characters
// (a radical and its ideograph), the first drawn is kept.
class DrawnGlyphs {
public:
    void record(const QTextLayout& layout);
    std::vector<pdftext::DrawnFont> fonts() const;

private:
    struct Face {
        QRawFont font; // any size of the face: only its character map is asked
        std::string postscriptName;
        std::vector<quint32> order; // glyph 0 first, then as first drawn
        QSet<quint32> ordered;
        std::unordered_map<quint32, std::u32string> text;
    };
    Face& face(const QRawFont& font);
    void attribute(const QString& text, int from, const QTextLine& line, const QList<QGlyphRun>& runs);

    std::deque<Face> faces_; // a deque: faces stay where they are as others are added
    QHash<QRawFont, size_t> faceOf_; // each size of a face is a QRawFont of its own
};

} // namespace zorvex::render
