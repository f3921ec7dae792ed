// readings: loads the reading plug-in as the host does and asks it, through
// IQuendalData, for the readings of characters.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/PlugInHost.h"
#include "service/IQuendalData.h"
#include "service/ReadingRows.h"
#include "tools/CodePointLabel.h"
#include "tools/ReadingPlugIn.h"

namespace {

constexpr char kUsage[] =
    "usage: readings [--module PATH] TEXT...\n"
    "       readings [--module PATH] --dump\n"
    "       readings -h | --help\n"
    "\n"
    "Loads the reading plug-in module the way the host does and asks its data\n"
    "service for the readings of Chinese characters.\n"
    "\n"
    "  TEXT...        for each character of the arguments (UTF-8), print one line:\n"
    "                 U+XXXX, the character, then kPinyin, kPinyinCapitalized,\n"
    "                 kPinyinUpper, kZhuyin, kStrokeCount and kReadingKey, separated\n"
    "                 by tabs. A character outside U+4E00..U+9FA5, or one whose row\n"
    "                 the table does not hold, gets \"no reading\" on its line.\n"
    "  --dump         print every row the table holds, in ascending code-point\n"
    "                 order, one line each:\n"
    "                 U+XXXX<TAB>kPinyin<TAB>kPinyinCapitalized<TAB>kPinyinUpper\n"
    "                 <TAB>kZhuyin<TAB>kStrokeCount<TAB>kReadingKey\n"
    "  --module PATH, --module=PATH\n"
    "                 the plug-in module (default: quendal.so beside this program);\n"
    "                 a name without a slash is a file in the current folder\n"
    "  -h, --help     print this text\n"
    "  --             end of options: what follows is text\n"
    "\n"
    "Exit status: 0 done; 1 the module failed or the output could not be written;\n"
    "2 bad arguments, such as text that is not valid UTF-8.\n";

int UsageError(const char* message) {
    std::fprintf(stderr, "readings: %s\n%s", message, kUsage);
    return 2;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::vector<char32_t>> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        std::size_t extra;
        char32_t c, minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (n - i - 1 < extra) return std::nullopt;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    const wchar_t one[2] = {static_cast<wchar_t>(c), 0};
    out += ToUtf8(WideString(one, WideString::kWholeWideLiteral));
}

std::string DefaultModulePath() {
    std::vector<char> self(4096);
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    std::string dir = n > 0 ? std::string(self.data(), static_cast<std::size_t>(n)) : std::string("./readings");
    dir.erase(dir.find_last_of('/') + 1);
    return dir + "quendal.so";
}

// Appends the six strings of a row, each after a tab; false if the table
// holds no row for the code point.
bool AppendRow(std::string& out, const IQuendalData& data, char32_t c) {
    const std::uint32_t codePoint = c;
    const WideString pinyin = data.GetPinyin(codePoint);
    if (pinyin.IsEmpty()) return false;
    for (const WideString& column :
         {pinyin, data.GetPinyinCapitalized(codePoint), data.GetPinyinUpper(codePoint), data.GetZhuyin(codePoint),
          data.GetStrokeCount(codePoint), data.GetReadingKey(codePoint)}) {
        out += '\t';
        out += ToUtf8(column);
    }
    return true;
}

// Loads the module, builds its data service and appends what was asked to
// out. Returns 0, or 1 after one message on stderr.
int ReadThroughModule(const std::string& modulePath, bool dump, const std::vector<char32_t>& characters,
                      std::string& out) {
    // Outside the try block on purpose: an exception the module raised is
    // handled while the module, with the exception's type and destructor, is
    // still loaded. The references below go before the module does.
    std::optional<host::PlugInModule> module;
    const char* doing = "loading";
    try {
        module.emplace(modulePath, kReadingPlugInID, ReadingPlugInClasses());
        if (module->Find(kRubydataImpl) == nullptr) {
            std::fprintf(stderr, "readings: plug-in %s registers no reading data (no implementation 0x%X)\n",
                         modulePath.c_str(), static_cast<unsigned>(kRubydataImpl));
            return 1;
        }
        doing = "creating the data service";
        const host::Reference<IPMUnknown> object(module->CreateObject(kRubydataImpl));
        // The host answers the data service's interface with the object the
        // create operation made, which it has checked is there.
        const host::Reference<IQuendalData> data(static_cast<IQuendalData*>(object->QueryInterface(kQuendalDataIID)));
        doing = "reading the data";
        if (dump) {
            for (char32_t c = kFirstReadingCodePoint; c <= kLastReadingCodePoint; ++c) {
                const std::size_t mark = out.size();
                out += CodePointLabel(c);
                if (AppendRow(out, *data, c)) {
                    out += '\n';
                } else {
                    out.resize(mark);
                }
            }
        } else {
            for (char32_t c : characters) {
                out += CodePointLabel(c);
                out += '\t';
                // Control characters would break the line; show only the code point.
                if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F)) AppendUtf8(out, c);
                if (!AppendRow(out, *data, c)) out += "\tno reading";
                out += '\n';
            }
        }
    } catch (const host::LoadError& e) {
        std::fprintf(stderr, "readings: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "readings: plug-in %s: %s failed: %s\n", modulePath.c_str(), doing, e.what());
        return 1;
    } catch (...) {
        std::fprintf(stderr, "readings: plug-in %s: %s failed: an exception of unknown type\n", modulePath.c_str(),
                     doing);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string modulePath = DefaultModulePath();
    bool help = false;
    bool dump = false;
    std::vector<std::string> texts;
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool option = !optionsDone && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            texts.push_back(arg);
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--dump") {
            dump = true;
        } else if (arg == "--module" || arg.starts_with("--module=")) {
            if (arg == "--module" && ++i == argc) return UsageError("--module needs a path");
            modulePath = arg == "--module" ? argv[i] : arg.substr(std::strlen("--module="));
            if (modulePath.empty()) return UsageError("--module needs a path");
        } else if (arg == "--") {
            optionsDone = true;
        } else {
            return UsageError(("unknown option " + arg).c_str());
        }
    }

    std::string out;
    if (help) {
        out = kUsage;
    } else {
        if (dump == !texts.empty()) return UsageError(dump ? "--dump takes no text" : "no text given");
        std::vector<char32_t> characters;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            auto decoded = DecodeUtf8(texts[i]);
            if (!decoded) {
                std::fprintf(stderr, "readings: argument %zu is not valid UTF-8\n", i + 1);
                return 2;
            }
            characters.insert(characters.end(), decoded->begin(), decoded->end());
        }
        if (const int status = ReadThroughModule(modulePath, dump, characters, out); status != 0) return status;
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "readings: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
