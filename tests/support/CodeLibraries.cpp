/*
 * Tells which library, and which function, the code at an address came from. The loader gives the
 * module that holds the address; less the module's load address it becomes an offset, which is
 * searched for in sorted ranges. Library ranges come from the `.code` map beside the module,
 * function ranges from its ELF symbol table. One Owners object keeps what was read for the whole
 * process behind one mutex, and its private methods rely on the caller holding that lock.
 */
#include "support/CodeLibraries.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace zv::test {

namespace {

// A stretch of a module's code compiled into one library, as offsets
// from where the module is loaded.
struct CodeRange {
    // The end is exclusive, here and in Function, so ranges that touch do not overlap.
    quintptr start = 0, end = 0;
    int library = 0;  // into the libraries' names
};

// A function of a module's full symbol table (its own files' functions
// too, which the loader does not export), as offsets.
struct Function {
    quintptr start = 0, end = 0;
    QByteArray name;
};

struct Module {
    bool program = false;  // the test program itself, not a shared library
    std::vector<CodeRange> ranges;
    std::vector<Function> functions;  // read when first asked for
    bool functionsRead = false;
};

// The functions of an ELF file's symbol table, in the order of their code.
std::vector<Function> functionsOfFile(const QString &path) {
    std::vector<Function> functions;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return functions;
    const uchar *data = file.map(0, file.size());
    // A file that cannot be mapped, is shorter than an ELF header, lacks the ELF magic or has a
    // section table reaching past its end yields no functions.
    if (!data || file.size() < qint64(sizeof(ElfW(Ehdr)))) return functions;
    const auto *header = reinterpret_cast<const ElfW(Ehdr) *>(data);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_shoff + quint64(header->e_shnum) * sizeof(ElfW(Shdr)) > quint64(file.size()))
        return functions;
    const auto *sections = reinterpret_cast<const ElfW(Shdr) *>(data + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        // SHT_SYMTAB is the full table with file-local functions; a stripped file has none. Its
        // sh_link is the index of the section that holds the names.
        if (sections[i].sh_type != SHT_SYMTAB || sections[i].sh_link >= header->e_shnum) continue;
        const ElfW(Shdr) &names = sections[sections[i].sh_link];
        const auto *symbols = reinterpret_cast<const ElfW(Sym) *>(data + sections[i].sh_offset);
        // Symbols without a size are left out, as no address could lie within them. The name is
        // copied into the QByteArray, because the mapping ends with `file`.
        for (size_t k = 0; k < sections[i].sh_size / sizeof(ElfW(Sym)); ++k)
            if (ELF64_ST_TYPE(symbols[k].st_info) == STT_FUNC && symbols[k].st_size > 0 && symbols[k].st_name < names.sh_size)
                functions.push_back({symbols[k].st_value, symbols[k].st_value + symbols[k].st_size,
                                     QByteArray(reinterpret_cast<const char *>(data + names.sh_offset + symbols[k].st_name))});
    }
    // functionAt() does a binary search by start, and the symbol table promises no such order.
    std::sort(functions.begin(), functions.end(), [](const Function &a, const Function &b) { return a.start < b.start; });
    return functions;
}

// The path a module was loaded from.
QString modulePath(const link_map *module) {
    // The loader leaves the main program's name empty, so its path comes from /proc.
    if (module->l_name && module->l_name[0]) return QString::fromLocal8Bit(module->l_name);
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

class Owners {
public:
    // Answers are remembered by address, "elsewhere" included, so a repeated question costs one
    // lookup.
    CodeOwner of(const void *address) {
        const std::lock_guard lock(mutex_);
        const auto known = owners_.constFind(address);
        if (known != owners_.constEnd()) return *known;
        const CodeOwner owner = find(address);
        owners_.insert(address, owner);
        return owner;
    }

    // Whether the code map of a loaded module names a function of `library`.
    bool anyNames(const QString &library) {
        const std::lock_guard lock(mutex_);
        link_map *first = nullptr;
        // A null file name opens the main program, whose link map is the head of the list of
        // loaded modules.
        if (dlinfo(dlopen(nullptr, RTLD_NOW), RTLD_DI_LINKMAP, &first) != 0) return false;
        for (const link_map *module = first; module; module = module->l_next) {
            // This has to come before the index is looked up: reading a module's map may be what
            // adds `library` to libraries_.
            const Module &m = moduleOf(module);
            const int index = int(libraries_.indexOf(library));
            if (index >= 0 && std::any_of(m.ranges.cbegin(), m.ranges.cend(), [index](const CodeRange &r) { return r.library == index; }))
                return true;
        }
        return false;
    }

    // The mangled name of the function of the symbol table that holds `address`.
    QByteArray functionAt(const void *address) {
        const std::lock_guard lock(mutex_);
        Dl_info info{};
        link_map *module = nullptr;
        if (dladdr1(address, &info, reinterpret_cast<void **>(&module), RTLD_DL_LINKMAP) == 0 || !module) return {};
        // Makes sure the entry exists with its ranges and program flag. Without this call the
        // operator[] below could create a blank one, which find() would then take for a module
        // without a code map.
        moduleOf(module);
        Module &m = modules_[module];
        if (!m.functionsRead) {
            m.functions = functionsOfFile(modulePath(module));
            m.functionsRead = true;
        }
        const quintptr offset = reinterpret_cast<quintptr>(address) - module->l_addr;
        // upper_bound gives the first function that starts after the offset, so the one before it
        // is the candidate. With functions at 0x100-0x180 and 0x200-0x240, offset 0x17f is in the
        // first; 0x1a0 has the same candidate but lies past its end and gets no name.
        auto after = std::upper_bound(m.functions.cbegin(), m.functions.cend(), offset,
                                      [](quintptr at, const Function &f) { return at < f.start; });
        if (after == m.functions.cbegin() || offset >= std::prev(after)->end) return {};
        return std::prev(after)->name;
    }

private:
    // The reference is good until the next module is inserted, since the hash may then move its
    // entries; callers finish with it before they ask for another. A module without a map is
    // stored too, with no ranges, and its file is not tried again.
    const Module &moduleOf(const link_map *module) {
        auto known = modules_.find(module);
        if (known != modules_.end()) return *known;
        Module m;
        m.program = !module->l_name || !module->l_name[0];
        QFile map(modulePath(module) + QStringLiteral(".code"));
        if (map.open(QIODevice::ReadOnly)) {
            while (!map.atEnd()) {
                // A line is "start size library" with both numbers in hex: "1200 80
                // zv_ledgerengine" covers 0x1200 up to 0x1280. Lines without exactly three fields
                // are skipped.
                const QList<QByteArray> fields = map.readLine().trimmed().split(' ');
                if (fields.size() != 3) continue;
                const QString library = QString::fromLatin1(fields[2]);
                // The names are shared by the modules, so a library found in two maps has one
                // index.
                qsizetype index = libraries_.indexOf(library);
                if (index < 0) {
                    index = libraries_.size();
                    libraries_ << library;
                }
                const quintptr start = fields[0].toULongLong(nullptr, 16);
                m.ranges.push_back({start, start + fields[1].toULongLong(nullptr, 16), int(index)});
            }
            std::sort(m.ranges.begin(), m.ranges.end(), [](const CodeRange &a, const CodeRange &b) { return a.start < b.start; });
        }
        return *modules_.insert(module, std::move(m));
    }

    CodeOwner find(const void *address) {
        Dl_info info{};
        link_map *module = nullptr;
        // An address in no loaded module gets the default owner, Elsewhere.
        if (dladdr1(address, &info, reinterpret_cast<void **>(&module), RTLD_DL_LINKMAP) == 0 || !module) return {};
        const Module &m = moduleOf(module);
        const quintptr offset = reinterpret_cast<quintptr>(address) - module->l_addr;
        auto after = std::upper_bound(m.ranges.cbegin(), m.ranges.cend(), offset,
                                      [](quintptr at, const CodeRange &r) { return at < r.start; });
        if (after != m.ranges.cbegin() && offset < std::prev(after)->end)
            return {CodeOwner::Library, libraries_.value(std::prev(after)->library)};
        // Code that no range covers belongs to the tests if it lies in the program itself, and is
        // Elsewhere in a shared library.
        return {m.program ? CodeOwner::TestCode : CodeOwner::Elsewhere, {}};
    }

    std::mutex mutex_;
    QHash<const link_map *, Module> modules_;
    QStringList libraries_;
    QHash<const void *, CodeOwner> owners_;
};

Owners &owners() {
    static Owners all;
    return all;
}

}  // namespace

CodeOwner codeOwner(const void *address) { return owners().of(address); }

QString unknownCodeOwners(const QString &library) {
    if (owners().anyNames(library)) return {};
    return QStringLiteral("no code map beside the test program or the shared application names a function of %1 "
                          "(the build writes <file>.code from the linker's map: cmake/CodeLibraries.awk)")
        .arg(library);
}

namespace {

QString demangled(const char *name) {
    int status = 0;
    // The buffer is allocated with malloc and is the caller's to free; free() accepts the null of
    // a failed call. A name that cannot be demangled is returned unchanged.
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString text = QString::fromUtf8(status == 0 && readable ? readable : name);
    std::free(readable);
    return text;
}

}  // namespace

QString exportedFunctionAt(const void *address) {
    Dl_info info{};
    void *entry = nullptr;
    if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || !info.dli_sname || !entry) return {};
    const auto *symbol = static_cast<const ElfW(Sym) *>(entry);
    const auto *start = static_cast<const char *>(info.dli_saddr);
    const auto *at = static_cast<const char *>(address);
    // The loader reports a symbol at or before the address, so its size decides whether the
    // address is really inside. A symbol of size 0 holds none.
    if (at < start || at >= start + symbol->st_size) return {};
    return demangled(info.dli_sname);
}

// Goes from the best name to the poorest: the exported function, the symbol table's function, the
// file name with an offset such as "libx.so+0x1f4", and last "?". The library or "test" follows in
// brackets; code from elsewhere gets none.
QString codeName(const void *address) {
    QString name = exportedFunctionAt(address);
    if (name.isEmpty()) {
        const QByteArray own = owners().functionAt(address);
        if (!own.isEmpty()) name = demangled(own.constData());
    }
    Dl_info info{};
    if (name.isEmpty() && dladdr(address, &info) != 0 && info.dli_fname)
        name = QStringLiteral("%1+0x%2")
                   .arg(QString::fromLocal8Bit(info.dli_fname).section(u'/', -1))
                   .arg(quintptr(static_cast<const char *>(address) - static_cast<const char *>(info.dli_fbase)), 0, 16);
    const CodeOwner owner = codeOwner(address);
    const QString where = owner.kind == CodeOwner::Library ? owner.library
                          : owner.kind == CodeOwner::TestCode ? QStringLiteral("test")
                                                              : QString();
    if (name.isEmpty()) name = QStringLiteral("?");
    return where.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, where);
}

}  // namespace zv::test
