#include "CCUserDefault.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <tinyxml2.h>

#include "CCCommon.h"
#include "CCFileUtils.h"
#include "CCTime.h"
#include "DurableFile.h"

namespace cocos2d {

namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRootName = "userDefaultRoot";
constexpr const char* kEntryName = "entry";
constexpr const char* kKeyAttribute = "key";
// The whole road won leaves about 8 KiB; a larger file is no save of this game, and reading it
// whole would cost the start seconds and memory.
constexpr size_t kMaxFileBytes = 1024 * 1024;
// The whole road won leaves about 200 entries. The parser's cost grows with the square of an
// element's attributes (each new one is compared with those before it), so a file under the size
// limit could stall every start; a store with more markup than this, or with an attribute the
// writer never puts there, is damaged and never reaches the parser.
constexpr int kMaxMarkupNodes = 4096;

CCUserDefault* s_sharedUserDefault = nullptr;
// The file could not be read or put aside; writing would destroy what is in it.
bool s_writesBlocked = false;
CCUserDefault::SaveFailureHandler s_saveFailureHandler;

void appendCharRef(std::string& out, unsigned char c)
{
    char ref[8];
    std::snprintf(ref, sizeof ref, "&#x%X;", c);
    out += ref;
}

// Escapes for XML and turns control characters into character references, which the parser
// reads back exactly (raw ones would be normalised). With edgeWhitespace, leading and trailing
// white space is also referenced, since the parser drops text that is only white space.
std::string escapeXml(const std::string& text, bool edgeWhitespace)
{
    size_t first = 0;
    size_t last = text.size();
    if (edgeWhitespace) {
        while (first < text.size() && std::strchr(" \t\r\n", text[first]))
            ++first;
        while (last > first && std::strchr(" \t\r\n", text[last - 1]))
            --last;
    }
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c < 0x20 || c == 0x7F || (c == ' ' && (i < first || i >= last)))
                appendCharRef(out, c);
            else
                out += static_cast<char>(c);
        }
    }
    return out;
}

// XML cannot hold NUL; values are cut there in memory too, so memory and disk always agree.
std::string storableText(const std::string& text)
{
    size_t nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

template <typename T>
bool parseNumber(const std::string& text, T& out)
{
    if (text.empty())
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    T value{};
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return false;
    out = value;
    return true;
}

// A value without the white space around it, which a person editing the file, or a tool that
// lays it out, may put there (the value on a line of its own between its entry's tags).
std::string_view withoutSurroundingSpace(const std::string& text)
{
    std::string_view value(text);
    const size_t first = value.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::string_view();
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole number, as written by hand into the file too: white space around it and a leading '+'
// are accepted, and a number beyond the int range reads as the nearest int instead of the
// default, so an edited 99999999999 stays the largest value rather than becoming a fresh start.
bool parseInteger(const std::string& text, int& out)
{
    const std::string_view digits = withoutSurroundingSpace(text);
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    if (begin < end && *begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    if (begin == end)
        return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ptr != end)
        return false;
    if (ec == std::errc::result_out_of_range) {
        value = *begin == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    } else if (ec != std::errc()) {
        return false;
    }
    out = value;
    return true;
}

template <typename T>
std::string formatNumber(T value)
{
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

// Walks the markup as the XML parser will, before it does, so that the parser never meets an
// element with more than one attribute, nor more than kMaxMarkupNodes elements, comments and
// declarations. Every attribute value is quoted, so the quoted strings in a tag (a closing tag's
// too, which the parser reads attributes from as well) count its attributes. The problem, or empty.
std::string markupProblem(const std::string& text)
{
    size_t pos = 0;
    int nodes = 0;
    // Past a node that runs from its opening to the first end after it, as the parser reads one.
    auto skipNode = [&text, &pos](const char* opening, const char* end) {
        if (text.compare(pos, std::strlen(opening), opening) != 0)
            return false;
        const size_t at = text.find(end, pos + std::strlen(opening));
        pos = at == std::string::npos ? text.size() : at + std::strlen(end);
        return true;
    };
    while ((pos = text.find('<', pos)) != std::string::npos) {
        const bool closing = text.compare(pos, 2, "</") == 0;
        if (!skipNode("<!--", "-->") && !skipNode("<![CDATA[", "]]>") && !skipNode("<?", "?>") &&
            !skipNode("<!", ">")) {
            int attributes = 0;
            for (++pos; pos < text.size() && text[pos] != '>'; ++pos) {
                const char c = text[pos];
                if (c != '"' && c != '\'')
                    continue;
                if (++attributes > 1)
                    return "an element with more than one attribute";
                pos = text.find(c, pos + 1);
                if (pos == std::string::npos)
                    return std::string(); // the parser reports the unclosed value
            }
        }
        if (!closing && ++nodes > kMaxMarkupNodes)
            return "more than " + std::to_string(kMaxMarkupNodes) + " elements";
    }
    return std::string();
}

// The first attribute the writer never puts in the store (it writes an entry's key and no other),
// in the element or below it; null when there is none.
const tinyxml2::XMLAttribute* unexpectedAttribute(const tinyxml2::XMLElement* element, bool isEntry)
{
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next()) {
        if (!isEntry || std::strcmp(attribute->Name(), kKeyAttribute) != 0)
            return attribute;
    }
    const bool isRoot = element->Parent() == element->GetDocument();
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (const tinyxml2::XMLAttribute* found =
                unexpectedAttribute(child, isRoot && std::strcmp(child->Name(), kEntryName) == 0))
            return found;
    }
    return nullptr;
}

// Why a read store is damaged, or empty when its entries can be taken.
std::string damageOf(const std::string& text, tinyxml2::XMLDocument& document)
{
    std::string problem = markupProblem(text);
    if (!problem.empty())
        return problem;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return document.ErrorStr();
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::strcmp(root->Name(), kRootName) != 0)
        return "unexpected root element";
    if (const tinyxml2::XMLAttribute* attribute = unexpectedAttribute(root, false))
        return "unexpected attribute \"" + DurableFile::excerpt(attribute->Name(), 40) + "\"";
    return std::string();
}

} // namespace

CCUserDefault* CCUserDefault::sharedUserDefault()
{
    if (!s_sharedUserDefault) {
        s_writesBlocked = false;
        s_sharedUserDefault = new CCUserDefault();
        s_sharedUserDefault->load();
    }
    return s_sharedUserDefault;
}

void CCUserDefault::purgeSharedUserDefault()
{
    delete s_sharedUserDefault;
    s_sharedUserDefault = nullptr;
}

const std::string& CCUserDefault::getXMLFilePath()
{
    // Recomputed on each call: the writable path may be set after the first use (tests, options).
    static std::string s_path;
    s_path = CCFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
    return s_path;
}

bool CCUserDefault::isXMLFileExist()
{
    struct stat info {};
    return ::stat(getXMLFilePath().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

CCUserDefault::CCUserDefault() = default;

bool CCUserDefault::load()
{
    m_values.clear();
    const std::string path = getXMLFilePath();
    // Writes cut short by a crash leave their temporary file; nothing will ever rename it now.
    DurableFile::removeStaleTemporaries(path);

    std::string text;
    std::string error;
    const DurableFile::ReadResult read = DurableFile::read(path, kMaxFileBytes, text, error);
    if (read == DurableFile::ReadResult::Missing || (read == DurableFile::ReadResult::Failed && errno == ENOTDIR))
        return true; // a fresh install (or no data directory yet): every key reads as its default
    if (read == DurableFile::ReadResult::Failed) {
        CCLog("CCUserDefault: cannot read \"%s\": %s; saved values stay untouched and nothing is written this run",
              path.c_str(), error.c_str());
        s_writesBlocked = true;
        return false;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::string problem =
        read == DurableFile::ReadResult::TooLarge
            ? "too large: " + error + ", at most " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MiB"
            : damageOf(text, document);
    if (!problem.empty()) {
        const std::string aside = DurableFile::keepAside(path);
        if (!aside.empty()) {
            CCLog("CCUserDefault: \"%s\" is damaged (%s); kept as \"%s\", starting from defaults", path.c_str(),
                  problem.c_str(), aside.c_str());
        } else {
            CCLog("CCUserDefault: \"%s\" is damaged and cannot be moved aside (%s); starting from defaults, nothing is "
                  "written this run",
                  path.c_str(), std::strerror(errno));
            s_writesBlocked = true;
        }
        return false;
    }

    const tinyxml2::XMLElement* root = document.RootElement();
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(kEntryName); entry;
         entry = entry->NextSiblingElement(kEntryName)) {
        const char* key = entry->Attribute(kKeyAttribute);
        if (!key)
            continue;
        const char* text = entry->GetText();
        m_values[key] = text ? text : "";
    }
    return true;
}

bool CCUserDefault::writeFile()
{
    if (s_writesBlocked)
        return false;

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n";
    for (const auto& [key, value] : m_values) {
        xml += "    <entry key=\"";
        xml += escapeXml(key, false);
        xml += "\">";
        xml += escapeXml(value, true);
        xml += "</entry>\n";
    }
    xml += "</userDefaultRoot>\n";

    const std::string path = getXMLFilePath();
    std::string error;
    if (!DurableFile::write(path, xml, error)) {
        // An application that handles failed saves tells the player itself (the game shows a notice
        // and, when no later save got through, ends with one line saying so): here it is a debug
        // line, or a full disk would be a line on the terminal at every save and again at the end.
        if (m_writable)
            CCLog(s_saveFailureHandler ? kCCLogDebug : kCCLogWarning,
                  "CCUserDefault: cannot save \"%s\" (%s); values are kept in memory only", path.c_str(),
                  error.c_str());
        // Memory keeps the values and the next write carries them all; until one succeeds the player
        // must hear that progress is not on disk, and the run must not end as if it were.
        m_unsaved = true;
        m_saveError = error;
        if (s_saveFailureHandler)
            s_saveFailureHandler(path, error);
        return false;
    }
    m_unsaved = false;
    m_saveError.clear();
    return true;
}

void CCUserDefault::flush()
{
    if (m_unsaved && m_batchDepth == 0)
        m_writable = writeFile();
}

void CCUserDefault::setSaveFailureHandler(SaveFailureHandler handler) { s_saveFailureHandler = std::move(handler); }

void CCUserDefault::beginBatch() { ++m_batchDepth; }

bool CCUserDefault::endBatch()
{
    if (m_batchDepth == 0)
        return m_writable;
    if (--m_batchDepth > 0 || !m_batchChanged)
        return m_writable;
    m_batchChanged = false;
    m_writable = writeFile();
    return m_writable;
}

const std::string* CCUserDefault::find(const char* key) const
{
    if (!key)
        return nullptr;
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void CCUserDefault::setValue(const char* key, const std::string& value)
{
    if (!key) {
        CCLog("CCUserDefault: ignoring a value set without a key");
        return;
    }
    const std::string stored = storableText(value);
    auto it = m_values.find(key);
    // An unchanged value writes nothing, unless the last write failed: every save tries again.
    if (it != m_values.end() && it->second == stored && !m_unsaved)
        return;
    m_values[key] = stored;
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return;
    }
    // m_writable remembers the last outcome so only the first of a run of failures is logged.
    m_writable = writeFile();
}

bool CCUserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    const std::string* value = find(key);
    if (!value)
        return defaultValue;
    const std::string_view word = withoutSurroundingSpace(*value);
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return defaultValue;
}

int CCUserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    const std::string* value = find(key);
    int parsed = defaultValue;
    return value && parseInteger(*value, parsed) ? parsed : defaultValue;
}

float CCUserDefault::getFloatForKey(const char* key, float defaultValue)
{
    const std::string* value = find(key);
    float parsed = defaultValue;
    return value && parseNumber(*value, parsed) ? parsed : defaultValue;
}

double CCUserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    const std::string* value = find(key);
    double parsed = defaultValue;
    return value && parseNumber(*value, parsed) ? parsed : defaultValue;
}

std::string CCUserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

void CCUserDefault::setBoolForKey(const char* key, bool value) { setValue(key, value ? "true" : "false"); }

void CCUserDefault::setIntegerForKey(const char* key, int value) { setValue(key, formatNumber(value)); }

void CCUserDefault::setFloatForKey(const char* key, float value) { setValue(key, formatNumber(value)); }

void CCUserDefault::setDoubleForKey(const char* key, double value) { setValue(key, formatNumber(value)); }

void CCUserDefault::setStringForKey(const char* key, const std::string& value) { setValue(key, value); }

} // namespace cocos2d
