// readings: loads the reading plug-in as the host does and asks it, through
// IQuendalData, for the readings of characters.
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/PlugInHost.h"
#include "service/IQuendalData.h"
#include "service/ReadingRows.h"
#include "tools/CodePointLabel.h"
#include "tools/ReadingPlugIn.h"
#include "tools/SpareMemory.h"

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

// A link's target, whole however long it is; nullopt with errno set when path
// cannot be read as a link (EINVAL: it is no link).
std::optional<std::string> ReadLink(const std::string& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// quendal.so in the folder of the file at path; "./" for a path without one.
std::string ModuleBeside(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1)) + "quendal.so";
}

// Whether the file at path is this program's: its ELF program headers are
// the ones the running program was loaded by.
bool IsThisProgram(const std::string& path) {
    // The first object the system's loader lists is the program.
    dl_phdr_info program{};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* first) {
            *static_cast<dl_phdr_info*>(first) = *info;
            return 1;
        },
        &program);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ElfW(Ehdr) header{};
    std::vector<ElfW(Phdr)> inFile(program.dlpi_phnum);
    const std::size_t bytes = inFile.size() * sizeof(ElfW(Phdr));
    const bool same =
        program.dlpi_phdr != nullptr && pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_phnum == program.dlpi_phnum &&
        header.e_phentsize == sizeof(ElfW(Phdr)) &&
        pread(fd, inFile.data(), bytes, static_cast<off_t>(header.e_phoff)) == static_cast<ssize_t>(bytes) &&
        std::memcmp(inFile.data(), program.dlpi_phdr, bytes) == 0;
    close(fd);
    return same;
}

// The default module, quendal.so beside this program. The system's link to
// the program file is used where it can be read, which needs /proc and a
// path it can give whole; else the path the program was started by, as the
// system keeps it for the process, once links to the program itself are
// followed (a relative path holds, since the driver never changes folder).
// No path is cut short, and the current folder is used only when the
// program is there. On failure, says in `why` what stood in the way.
//
// Started through the system's loader run as a program ("ld.so readings"),
// the system loaded no interpreter of its own for the process (AT_BASE is 0)
// and its link names the loader. The loader leaves the path it opened the
// program by where the system keeps the started path; that path is used
// once the file it names is checked to be this program, so that a module
// beside the loader is never tried.
std::optional<std::string> ModuleBesideProgram(std::string& why) {
    const bool throughLoader = getauxval(AT_BASE) == 0;
    if (!throughLoader) {
        if (const std::optional<std::string> self = ReadLink("/proc/self/exe")) return ModuleBeside(*self);
    }
    const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    if (started == nullptr || *started == '\0') {
        why = "the system does not say which file it started";
        return std::nullopt;
    }
    std::string program = started;
    // The limit on links in a row that the system's own path lookup has.
    constexpr int kMaxLinks = 40;
    for (int links = 0;; ++links) {
        const std::optional<std::string> target = ReadLink(program);
        if (!target && errno == EINVAL) break;
        if (!target || links == kMaxLinks) {
            const int error = target ? ELOOP : errno;
            why = program + ": " + std::strerror(error);
            return std::nullopt;
        }
        program = target->starts_with('/') ? *target : program.substr(0, program.rfind('/') + 1) + *target;
    }
    if (throughLoader && !IsThisProgram(program)) {
        why = "started through the system's loader, which does not say where this program's file is";
        return std::nullopt;
    }
    return ModuleBeside(program);
}

// Appends what the plug-in's data service answers to the driver's output, and
// keeps `step` saying which of the two is at work: "reading the data" while
// the plug-in is asked, null while the driver does its own work (where memory
// for the output can run out, say).
class Reader {
public:
    Reader(const IQuendalData& data, std::string& out, const char*& step) : fData(data), fOut(out), fStep(step) {}

    // The code point's label, its six strings, each after a tab, and the line's
    // end; nothing when the table holds no row for it.
    void DumpRow(char32_t c) {
        const std::optional<Row> row = Ask(c);
        if (!row) return;
        fOut += CodePointLabel(c);
        AppendRow(*row);
        fOut += '\n';
    }

    // The code point's label, the character, and its six strings or "no reading".
    void TextRow(char32_t c) {
        const std::optional<Row> row = Ask(c);
        fOut += CodePointLabel(c);
        fOut += '\t';
        // Control characters would break the line; show only the code point.
        if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F)) AppendUtf8(fOut, c);
        if (row) {
            AppendRow(*row);
        } else {
            fOut += "\tno reading";
        }
        fOut += '\n';
    }

private:
    using Row = std::array<WideString, kReadingColumns>;

    // The row's six strings in column order; nullopt if the table holds no row.
    std::optional<Row> Ask(char32_t c) {
        fStep = "reading the data";
        const std::uint32_t codePoint = c;
        std::optional<Row> row;
        if (WideString pinyin = fData.GetPinyin(codePoint); !pinyin.IsEmpty()) {
            row = Row{pinyin,
                      fData.GetPinyinCapitalized(codePoint),
                      fData.GetPinyinUpper(codePoint),
                      fData.GetZhuyin(codePoint),
                      fData.GetStrokeCount(codePoint),
                      fData.GetReadingKey(codePoint)};
        }
        fStep = nullptr;
        return row;
    }

    void AppendRow(const Row& row) {
        for (const WideString& column : row) {
            fOut += '\t';
            fOut += ToUtf8(column);
        }
    }

    const IQuendalData& fData;
    std::string& fOut;
    const char*& fStep;
};

// Loads the module, builds its data service and appends what was asked to
// out. Returns 0, or 1 after one message on stderr. What the driver's own work
// raises (memory running out) passes on to the caller.
int ReadThroughModule(const std::string& modulePath, bool dump, const std::vector<char32_t>& characters,
                      std::string& out) {
    // Outside the try block on purpose: an exception the module raised is
    // handled while the module, with the exception's type and destructor, is
    // still loaded. The references below go before the module does.
    std::optional<host::PlugInModule> module;
    // The plug-in's step under way, for the message when it fails; null while
    // the driver and the host's loader do their own work. Loading turns what
    // the plug-in raises into a LoadError.
    const char* step = nullptr;
    try {
        module.emplace(modulePath, kReadingPlugInID, ReadingPlugInClasses());
        if (module->Find(kRubydataImpl) == nullptr) {
            std::fprintf(stderr, "readings: plug-in %s registers no reading data (no implementation 0x%X)\n",
                         modulePath.c_str(), static_cast<unsigned>(kRubydataImpl));
            return 1;
        }
        step = "creating the data service";
        const host::Reference<IPMUnknown> object(module->CreateObject(kRubydataImpl));
        // ReadingPlugInClasses() has the host answer kQuendalDataIID with the
        // object kRubydataImpl's create operation made, which CreateObject has
        // checked is there: the answer is that IQuendalData, never null.
        const host::Reference<IQuendalData> data(static_cast<IQuendalData*>(object->QueryInterface(kQuendalDataIID)));
        step = nullptr;
        Reader reader(*data, out, step);
        if (dump) {
            for (char32_t c = kFirstReadingCodePoint; c <= kLastReadingCodePoint; ++c) reader.DumpRow(c);
        } else {
            for (char32_t c : characters) reader.TextRow(c);
        }
    } catch (const host::LoadError& e) {
        std::fprintf(stderr, "readings: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        if (step == nullptr) throw;
        std::fprintf(stderr, "readings: plug-in %s: %s failed: %s\n", modulePath.c_str(), step, e.what());
        return 1;
    } catch (...) {
        if (step == nullptr) throw;
        std::fprintf(stderr, "readings: plug-in %s: %s failed: an exception of unknown type\n", modulePath.c_str(),
                     step);
        return 1;
    }
    return 0;
}

int Run(int argc, char** argv) {
    std::optional<std::string> modulePath;
    bool help = false;
    bool dump = false;
    std::vector<int> texts;  // the arguments that are text, by their place on the command line
    bool optionsDone = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool option = !optionsDone && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            texts.push_back(i);
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--dump") {
            dump = true;
        } else if (arg == "--module" || arg.starts_with("--module=")) {
            if (arg == "--module" && ++i == argc) return UsageError("--module needs a path");
            modulePath = arg == "--module" ? argv[i] : arg.substr(std::strlen("--module="));
            if (modulePath->empty()) return UsageError("--module needs a path");
        } else if (arg == "--") {
            optionsDone = true;
        } else {
            return UsageError(("unknown option " + std::string(arg)).c_str());
        }
    }

    std::string out;
    if (help) {
        out = kUsage;
    } else {
        if (dump == !texts.empty()) return UsageError(dump ? "--dump takes no text" : "no text given");
        std::vector<char32_t> characters;
        for (const int i : texts) {
            auto decoded = DecodeUtf8(argv[i]);
            if (!decoded) {
                std::fprintf(stderr, "readings: argument %d is not valid UTF-8\n", i);
                return 2;
            }
            characters.insert(characters.end(), decoded->begin(), decoded->end());
        }
        if (!modulePath) {
            std::string why;
            modulePath = ModuleBesideProgram(why);
            if (!modulePath) {
                std::fprintf(stderr,
                             "readings: cannot find the folder this program is in (%s); name the plug-in module "
                             "with --module PATH\n",
                             why.c_str());
                return 1;
            }
        }
        if (const int status = ReadThroughModule(*modulePath, dump, characters, out); status != 0) return status;
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "readings: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Memory running out in the driver's own work ends it with one line; what
    // the plug-in runs out of is reported with the plug-in's step. The spare
    // block makes that hold however little memory the driver starts with.
    if (!spare_memory::Take()) {
        std::fputs("readings: out of memory\n", stderr);
        return 1;
    }
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("readings: out of memory\n", stderr);
        return 1;
    }
}
