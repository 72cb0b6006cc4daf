#include "engine/core/JsonOut.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

void JsonOut::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) return;
    Open& o = open_.back();
    if (!o.first) text_ += ",";
    if (o.lines) text_ += "\n    ";
    o.first = false;
}

void JsonOut::BeginObject() {
    BeforeValue();
    text_ += "{";
    open_.push_back({true, true, layout_ == JsonLayout::Lines && open_.empty()});
}

void JsonOut::Key(std::string_view name) {
    Open& o = open_.back();
    if (!o.first) text_ += ",";
    if (o.lines) text_ += "\n  ";
    o.first = false;
    Quote(name);
    text_ += o.lines ? ": " : ":";
    afterKey_ = true;
}

void JsonOut::EndObject() {
    const Open o = open_.back();
    open_.pop_back();
    text_ += o.lines && !o.first ? "\n}" : "}";
}

void JsonOut::BeginArray(bool structured) {
    const bool lines = structured && layout_ == JsonLayout::Lines && open_.size() == 1 && open_[0].lines;
    BeforeValue();
    text_ += "[";
    open_.push_back({false, true, lines});
}

void JsonOut::EndArray() {
    const Open o = open_.back();
    open_.pop_back();
    text_ += o.lines && !o.first ? "\n  ]" : "]";
}

void JsonOut::String(std::string_view s) {
    BeforeValue();
    Quote(s);
}

void JsonOut::Quote(std::string_view s) {
    text_ += nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonOut::Double(double v) { Raw(nlohmann::json(v).dump()); }

void JsonOut::Float(float v) {
    if (v == std::floor(v) && std::fabs(v) < 1e7f) return Double(static_cast<double>(v));
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    double d = 0;
    std::from_chars(buffer, result.ptr, d);
    Double(d);
}

void JsonOut::Raw(std::string_view json) {
    BeforeValue();
    text_ += json;
}

std::string JsonOut::Finish() {
    if (layout_ == JsonLayout::Lines) text_ += "\n";
    return std::move(text_);
}

}  // namespace engine
