#include "ContainerRecords_ManifestValues.h"

#include <charconv>
#include <stdexcept>

namespace container {

namespace {

// The whole of `text` as one number.
template <typename T>
bool Parse(std::string_view text, T* out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const std::string* ManifestValues::Get(const char* key) const {
    auto found = m_properties.find(key);
    return found == m_properties.end() ? nullptr : &found->second;
}

void ManifestValues::Fail(const char* key, const std::string& value) const {
    Fail(std::string(key) + "=" + value + " cannot be read");
}

void ManifestValues::Fail(const std::string& message) const { throw std::invalid_argument(m_what + ": " + message); }

std::optional<bool> ManifestValues::Flag(const char* key) const {
    const std::optional<int32_t> word = Word(key, {"no", "yes"});
    if (!word) return std::nullopt;
    return *word == 1;
}

std::optional<int32_t> ManifestValues::Number(const char* key) const {
    const std::string* value = Get(key);
    if (!value) return std::nullopt;
    int32_t number = 0;
    if (!Parse(*value, &number)) Fail(key, *value);
    return number;
}

std::optional<float> ManifestValues::Real(const char* key) const {
    const std::string* value = Get(key);
    if (!value) return std::nullopt;
    float real = 0.0f;
    if (!Parse(*value, &real)) Fail(key, *value);
    return real;
}

std::optional<int32_t> ManifestValues::Word(const char* key, std::initializer_list<const char*> words) const {
    const std::string* value = Get(key);
    if (!value) return std::nullopt;
    int32_t position = 0;
    for (const char* word : words) {
        if (*value == word) return position;
        ++position;
    }
    Fail(key, *value);
}

std::optional<std::vector<int32_t>> ManifestValues::Numbers(const char* key, size_t count, char separator) const {
    const std::string* value = Get(key);
    if (!value) return std::nullopt;
    std::vector<int32_t> numbers(count);
    std::string_view rest = *value;
    for (size_t i = 0; i < count; ++i) {
        const size_t cut = i + 1 == count ? rest.size() : rest.find(separator);
        if (cut == std::string_view::npos || !Parse(rest.substr(0, cut), &numbers[i])) Fail(key, *value);
        rest = cut < rest.size() ? rest.substr(cut + 1) : std::string_view();
    }
    return numbers;
}

std::optional<std::array<int32_t, 4>> ManifestValues::Box(const char* key) const {
    const auto n = Numbers(key, 4);
    if (!n) return std::nullopt;
    if ((*n)[0] > (*n)[2] || (*n)[1] > (*n)[3]) Fail(key, *Get(key));
    return std::array<int32_t, 4>{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::optional<std::array<int32_t, 4>> ManifestValues::Rect(const char* key) const {
    const auto n = Numbers(key, 4);
    if (!n) return std::nullopt;
    if ((*n)[2] < 0 || (*n)[3] < 0) Fail(key + ("=" + *Get(key)) + " has a negative size");
    return std::array<int32_t, 4>{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::optional<std::pair<int32_t, int32_t>> ManifestValues::Pair(const char* key) const {
    const auto n = Numbers(key, 2);
    if (!n) return std::nullopt;
    return std::make_pair((*n)[0], (*n)[1]);
}

std::optional<std::pair<int32_t, int32_t>> ManifestValues::Size(const char* key) const {
    const auto n = Numbers(key, 2, 'x');
    if (!n) return std::nullopt;
    if ((*n)[0] <= 0 || (*n)[1] <= 0) Fail(key + ("=" + *Get(key)) + " is not a size above 0");
    return std::make_pair((*n)[0], (*n)[1]);
}

std::optional<uint32_t> ManifestValues::Colour(const char* key) const {
    const auto n = Numbers(key, 3);
    if (!n) return std::nullopt;
    for (int32_t channel : *n)
        if (channel < 0 || channel > 255) Fail(key, *Get(key));
    return uint32_t((*n)[0]) | uint32_t((*n)[1]) << 8 | uint32_t((*n)[2]) << 16;
}

int32_t ManifestValues::Index(const char* key, const char* kind, const std::map<std::string, int32_t>& indices) const {
    const std::string* value = Get(key);
    if (!value || *value == "none") return -1;
    auto found = indices.find(*value);
    if (found == indices.end()) Fail(std::string(key) + " " + *value + " is no " + kind + " of the manifest");
    return found->second;
}

}  // namespace container
