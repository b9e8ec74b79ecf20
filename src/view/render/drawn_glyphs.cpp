/*
 * Builds, as texts are recorded, an account of which characters each glyph stood for in each font.
 * A laid-out text first adds its new glyphs to their face's order, line by line and run by run,
 * and then has its characters matched to those glyphs. Both steps find the face through one
 * look-up, which joins fonts of the same PostScript name. The result lists the glyphs in that
 * order, with an empty text where no character was matched.
 */
#include "view/render/drawn_glyphs.h"

#include <QGlyphRun>
#include <QTextLayout>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace zorvex::render {
namespace {

// Reading past the end gives 0, so a font without a name table shows a count of 0 and gets an
// empty name.
quint16 bigEndian16(const QByteArray& table, qsizetype at)
{
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
}

// The face's PostScript name (name ID 6) from its name table, with spaces as
// underscores: the /BaseFont the PDF writer gives the font.
std::string postscriptName(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    const quint16 count = bigEndian16(table, 2);
    const quint16 strings = bigEndian16(table, 4);
    QString name;
    for (quint16 i = 0; i < count; ++i) {
        // The records follow a 6-byte header, 12 bytes each, so record 2 starts at 30. String
        // offsets count from the start of the string storage, not of the table.
        const qsizetype record = 6 + 12 * qsizetype(i);
        const quint16 platform = bigEndian16(table, record);
        const quint16 id = bigEndian16(table, record + 6);
        const quint16 length = bigEndian16(table, record + 8);
        const qsizetype offset = strings + bigEndian16(table, record + 10);
        if (id != 6 || offset + length > table.size())
            continue;
        if (platform == 3) { // Windows: UTF-16BE, preferred
            name.clear();
            for (qsizetype at = offset; at + 1 < offset + length; at += 2)
                name += QChar(bigEndian16(table, at));
            break;
        }
        // The search goes on after a Macintosh name, since a Windows record further on replaces
        // it.
        if (platform == 1 && name.isEmpty()) // Macintosh: ASCII
            name = QString::fromLatin1(table.constData() + offset, length);
    }
    return name.replace(u' ', u'_').toStdString();
}

std::u32string toUcs4(QStringView text)
{
    const QList<uint> units = text.toUcs4();
    return std::u32string(units.begin(), units.end());
}

} // namespace

// The name table is read only for a QRawFont not met before. faceOf_ holds indexes into faces_,
// which stay right because faces are only added at the end.
DrawnGlyphs::Face& DrawnGlyphs::face(const QRawFont& font)
{
    if (const auto known = faceOf_.constFind(font); known != faceOf_.constEnd())
        return faces_[*known];
    // The PDF writer makes one font of each face, whatever the sizes drawn
    // and the family names it was asked by.
    const std::string name = postscriptName(font);
    auto found
        = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) { return f.postscriptName == name; });
    // A new face starts with glyph 0 already in order, which makes it CID 0 and keeps a drawn
    // .notdef from being given a second number.
    if (found == faces_.end())
        found = faces_.insert(faces_.end(), { font, name, { 0 }, { 0 }, {} });
    faceOf_.insert(font, size_t(found - faces_.begin()));
    return *found;
}

void DrawnGlyphs::record(const QTextLayout& layout)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QList<QGlyphRun> runs = line.glyphRuns();
        for (const QGlyphRun& run : runs) {
            Face& f = face(run.rawFont());
            for (quint32 glyph : run.glyphIndexes())
                if (!f.ordered.contains(glyph)) {
                    f.ordered.insert(glyph);
                    f.order.push_back(glyph);
                }
        }
        attribute(layout.text(), line.textStart(), line, runs);
    }
}

void DrawnGlyphs::attribute(
    const QString& text, int from, const QTextLine& line, const QList<QGlyphRun>& runs)
{
    const QStringView lineText = QStringView(text).mid(from, line.textLength());
    // Nearly always one font and one glyph a character, each the character's
    // own glyph: then glyph i stands for character i.
    if (runs.size() == 1) {
        const QList<quint32> glyphs = runs.front().glyphIndexes();
        const std::u32string chars = toUcs4(lineText);
        // A ligature gives fewer glyphs than characters, and a contextual form gives a glyph other
        // than the character's own, so both fail this test and go the long way below.
        if (runs.front().rawFont().glyphIndexesForString(lineText.toString()) == glyphs
            && qsizetype(chars.size()) == glyphs.size()) {
            Face& f = face(runs.front().rawFont());
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                f.text.try_emplace(glyphs[i], 1, chars[size_t(i)]);
            return;
        }
    }
    // Otherwise (contextual forms, ligatures, fallback fonts) ask the layout
    // which glyphs each character became; a glyph drawn at one place for
    // several characters stands for all of them.
    std::map<std::tuple<Face*, quint32, qreal, qreal>, std::u32string> drawn;
    // drawn is sorted by its key, which begins with a pointer; firstSeen keeps the order of the
    // text, so the first use of a glyph on the line decides its text.
    std::vector<std::tuple<Face*, quint32, qreal, qreal>> firstSeen;
    for (qsizetype at = 0; at < lineText.size();) {
        // A surrogate pair is asked for as one character; at counts UTF-16 units, as the layout
        // does.
        const qsizetype length = lineText[at].isHighSurrogate() && at + 1 < lineText.size() ? 2 : 1;
        const std::u32string character = toUcs4(lineText.mid(at, length));
        for (const QGlyphRun& run : line.glyphRuns(from + int(at), int(length))) {
            Face* f = &face(run.rawFont());
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                const auto key = std::make_tuple(f, glyphs[g], positions[g].x(), positions[g].y());
                auto [entry, added] = drawn.try_emplace(key);
                if (added)
                    firstSeen.push_back(key);
                // If f and i both answer the same glyph at the same point, the entry grows to fi;
                // that glyph at another point has an entry of its own.
                entry->second += character;
            }
        }
        at += length;
    }
    for (const auto& key : firstSeen)
        std::get<0>(key)->text.try_emplace(std::get<1>(key), drawn[key]);
}

std::vector<pdftext::DrawnFont> DrawnGlyphs::fonts() const
{
    std::vector<pdftext::DrawnFont> result;
    for (const Face& f : faces_) {
        // The look-up holds its own QRawFont, so it does not depend on this object staying alive.
        // value(0) turns an empty answer into glyph 0.
        pdftext::DrawnFont font { f.postscriptName, {}, {}, [raw = f.font](char32_t c) {
                                     return raw.glyphIndexesForString(QString::fromUcs4(&c, 1)).value(0);
                                 } };
        for (quint32 glyph : f.order) {
            const auto text = f.text.find(glyph);
            // Both lists grow together so that index k means CID k in each; leaving out a glyph
            // without text would shift all those after it.
            font.glyphs.push_back(glyph);
            font.texts.push_back(text == f.text.end() ? std::u32string() : text->second);
        }
        result.push_back(std::move(font));
    }
    return result;
}

} // namespace zorvex::render
