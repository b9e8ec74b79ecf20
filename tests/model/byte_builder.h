#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hand-made .edu bytes for tests, little-endian as the file is.
class ByteBuilder {
public:
    ByteBuilder& u8(uint8_t v)
    {
        bytes_.push_back(static_cast<char>(v));
        return *this;
    }
    ByteBuilder& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    ByteBuilder& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    ByteBuilder& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    ByteBuilder& raw(std::string_view text)
    {
        bytes_ += text;
        return *this;
    }
    // A short-form string of GBK bytes.
    ByteBuilder& str(std::string_view gbk) { return u8(static_cast<uint8_t>(gbk.size())).raw(gbk); }
    ByteBuilder& classDef(std::string_view name, uint16_t schema = 1)
    {
        return u16(0xFFFF).u16(schema).u16(static_cast<uint16_t>(name.size())).raw(name);
    }
    ByteBuilder& repeat(uint8_t v, int count)
    {
        bytes_.append(static_cast<size_t>(count), static_cast<char>(v));
        return *this;
    }
    // The body of a course item with n unplaced lessons and all cells free.
    ByteBuilder& courseItemBody(
        std::string_view teacher, std::string_view grade, std::string_view subject, int n)
    {
        u16(static_cast<uint16_t>(n));
        for (int i = 0; i < n; ++i)
            i32(0).i32(0);
        str(teacher).str(grade).str(subject).i32(n);
        for (int i = 0; i < 63; ++i)
            i32(0x1000);
        return *this;
    }
    // The body of a class with no busy flags and empty texts.
    ByteBuilder& gradeBody(std::string_view name)
    {
        str(name);
        for (int i = 0; i < 63; ++i)
            u8(0).u8(0);
        return *this;
    }
    // The document's tail: no subjects, the default calendar, empty strings.
    ByteBuilder& defaultTail() { return u16(0).i32(6).i32(5).i32(3).u8(0).u8(0); }

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
