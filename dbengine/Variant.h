#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dbengine {

// The small value type that crosses into the database engine: nothing, a null, a text
// (UTF-8) or raw bytes.
class Variant {
public:
    enum class Kind { Empty, Null, Text, Bytes };

    Variant() = default;
    static Variant MakeNull() { Variant v; v.kind_ = Kind::Null; return v; }
    static Variant MakeText(std::string text) { Variant v; v.kind_ = Kind::Text; v.text_ = std::move(text); return v; }
    static Variant MakeBytes(std::vector<uint8_t> bytes) { Variant v; v.kind_ = Kind::Bytes; v.bytes_ = std::move(bytes); return v; }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNull() const { return kind_ == Kind::Null; }
    const std::string& text() const { return text_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    bool operator==(const Variant&) const = default;

private:
    Kind kind_ = Kind::Empty;
    std::string text_;
    std::vector<uint8_t> bytes_;
};

}  // namespace dbengine
