#pragma once

#include <QValidator>

namespace zorvex {

// Limits a field to a number of bytes counted in GBK, the unit the timetable
// file stores names in: seven Chinese characters or fourteen ASCII letters
// make 14 bytes. A character GBK cannot hold is let through (counted as two
// bytes) so the screen can refuse it with a message instead of swallowing the
// keystroke silently. Input refused for its length is never cut silently
// either: the field (the validator's parent) shows the limit beside it.
class GbkByteValidator final : public QValidator {
public:
    GbkByteValidator(int maxBytes, QObject* parent);

    State validate(QString& input, int& position) const override;

    static int byteLength(const QString& text);
    // "最多 7 个汉字或 14 个字母"
    QString limitText() const;

private:
    int maxBytes_;

    void showLimit() const;
};

} // namespace zorvex
