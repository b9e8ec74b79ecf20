#pragma once

#include <QByteArray>
#include <QString>

namespace zorvex::render {

class DrawnGlyphs;

// Gives a PDF that Qt's PDF writer made from the texts drawn recorded the
// characters that were drawn as its text (see pdftext::rewriteTextMaps). A
// PDF it cannot mend is answered unchanged, after a warning: its pages are
// right, only its text is not.
QByteArray withDrawnText(const QByteArray& pdf, const DrawnGlyphs& drawn);

// The same for a PDF file, replaced whole or left as it was; on failure
// error holds the reason.
bool giveFileDrawnText(const QString& path, const DrawnGlyphs& drawn, QString& error);

} // namespace zorvex::render
