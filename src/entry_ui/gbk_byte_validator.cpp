/*
 * Refuses input that exceeds a GBK byte count and shows the limit in a tooltip. validate measures
 * the whole proposed text with byteLength; when it is too long, showLimit needs a visible
 * QLineEdit as the validator's parent and otherwise shows nothing.
 */
#include "entry_ui/gbk_byte_validator.h"

#include "model/entry_rules.h"
#include "model/gbk_codec.h"

#include <QLineEdit>
#include <QToolTip>

namespace zorvex {

GbkByteValidator::GbkByteValidator(int maxBytes, QObject* parent)
    : QValidator(parent)
    , maxBytes_(maxBytes)
{
}

QValidator::State GbkByteValidator::validate(QString& input, int&) const
{
    if (byteLength(input) <= maxBytes_)
        return Acceptable;
    showLimit();
    return Invalid;
}

QString GbkByteValidator::limitText() const
{
    return QString::fromStdString(ByteLimitText(maxBytes_));
}

void GbkByteValidator::showLimit() const
{
    auto* field = qobject_cast<QLineEdit*>(parent());
    if (field == nullptr || !field->isVisible())
        return;
    // Beside the field, not below it: a field underneath stays clickable.
    QToolTip::showText(field->mapToGlobal(QPoint(field->width() + 4, 0)), limitText(), field);
}

int GbkByteValidator::byteLength(const QString& text)
{
    if (auto whole = gbk::byteLength(text.toStdString()))
        return static_cast<int>(*whole);
    // Reached when the text as a whole has no GBK length. Counting by code point keeps surrogate
    // pairs together: "a中😀" makes 1 + 2 + 2 = 5 bytes.
    int total = 0;
    for (char32_t codePoint : text.toUcs4()) {
        const std::string one = QString::fromUcs4(&codePoint, 1).toStdString();
        total += static_cast<int>(gbk::byteLength(one).value_or(2));
    }
    return total;
}

} // namespace zorvex
