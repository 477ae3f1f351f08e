// Files, heap buffers, numbers as text and program exit, as the DOS run-time
// gave them to the game. See dos.h.
#include "dos/dos.h"

#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "dos/crt.h"
#include "dos/data_dir.h"
#include "dos/platform_internal.h"
#include "host/host.h"

namespace {

// DOS error codes as IOResult and the run-time report give them.
constexpr int16_t FileNotFound = 2;
constexpr int16_t PathNotFound = 3;
constexpr int16_t TooManyOpenFiles = 4;
constexpr int16_t AccessDenied = 5;
// Run-time I/O errors after a successful open.
constexpr uint16_t DiskReadError = 100;
constexpr uint16_t FileNotOpen = 103;
constexpr uint16_t InvalidNumericFormat = 106;
// Heap errors.
constexpr uint16_t HeapOverflow = 203;
constexpr uint16_t InvalidPointer = 204;

constexpr int CtrlZ = 26;
constexpr size_t MaxLineLength = 255;

int16_t lastIoResult = 0;

// Every live GetMem block with the size it was asked for.
std::unordered_map<void*, uint16_t> liveBlocks;
// Files open now: a run-time error ends the program with its file still
// open, and power-on closes what is left, as DOS did at the end of a
// program (tests and fuzzers run many programs in one process).
std::unordered_set<std::FILE*> openFiles;

const char* MeaningOf(uint16_t code) {
    switch (code) {
    case FileNotFound: return "файл не найден";
    case PathNotFound: return "путь не найден";
    case TooManyOpenFiles: return "слишком много открытых файлов";
    case AccessDenied: return "доступ запрещён";
    case DiskReadError: return "ошибка чтения диска";
    case FileNotOpen: return "файл не открыт";
    case InvalidNumericFormat: return "неверный числовой формат";
    case HeapOverflow: return "нехватка памяти";
    case InvalidPointer: return "неверная операция с указателем";
    default: return "ошибка ввода-вывода";
    }
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string ParentOf(const std::string& hostPath) {
    size_t slash = hostPath.rfind('/');
    return slash == std::string::npos ? std::string() : hostPath.substr(0, slash);
}

bool IsDirectory(const std::string& hostPath) {
    struct stat info {};
    return stat(hostPath.empty() ? "." : hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The DOS code for a failed open of `hostPath`.
int16_t OpenErrorCode(int error, const std::string& hostPath) {
    switch (error) {
    case ENOENT: return IsDirectory(ParentOf(hostPath)) ? FileNotFound : PathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return PathNotFound;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    default: return AccessDenied;
    }
}

// The name with its parts joined by slashes, empty parts left out.
std::string PlainPath(std::string_view dosName) {
    std::string path;
    size_t start = 0;
    while (start <= dosName.size()) {
        size_t end = start;
        while (end < dosName.size() && !IsSeparator(dosName[end])) ++end;
        if (end > start) {
            if (!path.empty()) path += '/';
            path.append(dosName.substr(start, end - start));
        }
        start = end + 1;
    }
    return path;
}

namespace {

// Opened without blocking, so that a FIFO without a writer cannot hold the
// game; the stream itself reads as usual.
std::FILE* OpenStream(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* handle = fdopen(fd, "rb");
    if (handle == nullptr) close(fd);
    return handle;
}

}  // namespace

// Opens a game file read-only; sets IOResult. A directory of that name
// cannot be read as a file: access denied, as on DOS; so are a FIFO and a
// device, which DOS had none of and which could hold or feed the game for
// ever. Most names are spelled as they stand on disk and open at the first
// try; only a name that is not is looked up without regard to case.
std::FILE* OpenReadOnly(std::string_view dosName) {
    std::string path = PlainPath(dosName);
    std::FILE* handle = path.empty() ? nullptr : OpenStream(path);
    if (handle == nullptr) {
        path = HostPath(dosName);
        handle = OpenStream(path);
    }
    if (handle == nullptr) {
        lastIoResult = OpenErrorCode(errno, path);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fileno(handle), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::fclose(handle);
        lastIoResult = AccessDenied;
        return nullptr;
    }
    lastIoResult = 0;
    openFiles.insert(handle);
    return handle;
}

// --- Text files: one byte of look-ahead over the stream; code 26 and the
// end of the file both end the text for good.

void RequireOpen(const TextFile& file) {
    if (file.handle == nullptr) RunError(FileNotOpen, file.name);
}

int PeekByte(TextFile& file) {
    if (file.atEnd) return -1;
    if (file.pending < 0) {
        int c = std::getc(file.handle);
        if (c == EOF) {
            if (std::ferror(file.handle)) RunError(DiskReadError, file.name);
            file.atEnd = true;
            return -1;
        }
        if (c == CtrlZ) {
            file.atEnd = true;
            return -1;
        }
        file.pending = c;
    }
    return file.pending;
}

void TakeByte(TextFile& file) { file.pending = -1; }

bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// Takes the line end the text stands at: CR, CR LF or LF.
void TakeLineEnd(TextFile& file) {
    int c = PeekByte(file);
    TakeByte(file);
    if (c == '\r' && PeekByte(file) == '\n') TakeByte(file);
}

// Skips what is left of the current line and its line end.
void SkipRestOfLine(TextFile& file) {
    int c;
    while ((c = PeekByte(file)) >= 0 && !IsLineEnd(c)) TakeByte(file);
    if (c >= 0) TakeLineEnd(file);
}

void SkipBlanksAndLineEnds(TextFile& file) {
    int c;
    while ((c = PeekByte(file)) >= 0 && (IsBlank(c) || IsLineEnd(c))) TakeByte(file);
}

// --- Record files.

void RequireOpen(const RecordFile& file) {
    if (file.handle == nullptr) RunError(FileNotOpen, file.name);
}

void CloseHandle(std::FILE*& handle) {
    if (handle != nullptr) {
        openFiles.erase(handle);
        std::fclose(handle);
    }
    handle = nullptr;
}

}  // namespace

// --- Names.

std::string HostPath(std::string_view dosName) {
    // Most names are spelled as they stand on disk: one look settles them.
    // The enemies and the weapon icon are opened every tick.
    std::string plain = PlainPath(dosName);
    if (!plain.empty() && access(plain.c_str(), F_OK) == 0) return plain;
    std::string path;
    size_t start = 0;
    while (start <= dosName.size()) {
        size_t end = start;
        while (end < dosName.size() && !IsSeparator(dosName[end])) ++end;
        std::string_view part = dosName.substr(start, end - start);
        if (!part.empty()) {
            std::string spelled = EntryIgnoringCase(path, part);
            if (spelled.empty()) spelled = std::string(part);
            if (!path.empty()) path += '/';
            path += spelled;
        }
        start = end + 1;
    }
    return path;
}

std::string SpelledHostPath(std::string_view dosName) { return PlainPath(dosName); }

int16_t IOResult() {
    int16_t result = lastIoResult;
    lastIoResult = 0;
    return result;
}

// --- Text files.

void Assign(TextFile& file, std::string_view name) {
    CloseHandle(file.handle);
    file.name = std::string(name);
    file.pending = -1;
    file.atEnd = false;
}

void Reset(TextFile& file) {
    CloseHandle(file.handle);
    file.pending = -1;
    file.atEnd = false;
    file.handle = OpenReadOnly(file.name);
}

int16_t ReadInteger(TextFile& file) {
    RequireOpen(file);
    SkipBlanksAndLineEnds(file);
    int c = PeekByte(file);
    if (c < 0) return 0;

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        TakeByte(file);
        c = PeekByte(file);
    }
    // The whole token is read, however long, before it is judged.
    bool valid = c >= '0' && c <= '9';
    int32_t magnitude = 0;
    while (c >= 0 && !IsBlank(c) && !IsLineEnd(c)) {
        if (c >= '0' && c <= '9') {
            if (magnitude <= 32768) magnitude = magnitude * 10 + (c - '0');
        } else {
            valid = false;
        }
        TakeByte(file);
        c = PeekByte(file);
    }
    int32_t value = negative ? -magnitude : magnitude;
    if (!valid || value < INT16_MIN || value > INT16_MAX) RunError(InvalidNumericFormat, file.name);
    return int16_t(value);
}

void ReadLn(TextFile& file) {
    RequireOpen(file);
    SkipRestOfLine(file);
}

int16_t ReadLnInteger(TextFile& file) {
    int16_t value = ReadInteger(file);
    SkipRestOfLine(file);
    return value;
}

std::string ReadLnString(TextFile& file) {
    RequireOpen(file);
    std::string line;
    int c;
    while ((c = PeekByte(file)) >= 0 && !IsLineEnd(c)) {
        if (line.size() < MaxLineLength) line += char(c);
        TakeByte(file);
    }
    if (c >= 0) TakeLineEnd(file);
    return line;
}

void Close(TextFile& file) {
    RequireOpen(file);
    CloseHandle(file.handle);
    file.pending = -1;
    file.atEnd = false;
}

// --- Record files.

void Assign(RecordFile& file, std::string_view name) {
    CloseHandle(file.handle);
    file.name = std::string(name);
    file.recordSize = 1;
}

void Reset(RecordFile& file, uint16_t recordSize) {
    CloseHandle(file.handle);
    file.recordSize = recordSize == 0 ? 1 : recordSize;
    file.handle = OpenReadOnly(file.name);
}

void Read(RecordFile& file, void* record) {
    RequireOpen(file);
    if (std::fread(record, file.recordSize, 1, file.handle) != 1) RunError(DiskReadError, file.name);
}

uint32_t BlockRead(RecordFile& file, void* records, uint32_t count) {
    RequireOpen(file);
    size_t got = std::fread(records, file.recordSize, count, file.handle);
    if (got < count && std::ferror(file.handle)) RunError(DiskReadError, file.name);
    return uint32_t(got);
}

void Seek(RecordFile& file, int32_t record) {
    RequireOpen(file);
    // A negative position lies beyond anything DOS could reach: reading from
    // there fails exactly as reading past the end does.
    int result = record < 0 ? fseeko(file.handle, 0, SEEK_END)
                            : fseeko(file.handle, off_t(record) * file.recordSize, SEEK_SET);
    if (result != 0) RunError(DiskReadError, file.name);
}

void Close(RecordFile& file) {
    RequireOpen(file);
    CloseHandle(file.handle);
}

// --- Run-time errors and exit.

void RunError(uint16_t code, std::string_view fileName) {
    std::string report = " Ошибка ввода-вывода " + Str(code) + " (" + MeaningOf(code) + ") в файле ";
    report += fileName;
    report += ' ';
    StartConsoleLine();
    WriteLn(report);
    ShowReportUntilKey();
    Halt(code);
}

void Halt(uint16_t code) {
    NoteProgramEnd();
    NoSound();
    if (Host* host = PlatformHost()) {
        host->NoteHalt(code);
        host->CloseWindow();
    }
    std::fflush(stdout);
    throw ProgramHalt{code};
}

// --- Heap.

namespace {

// A heap error ends the program as the run-time did: its number and meaning
// on a line of their own, and the number as exit code.
[[noreturn]] void HeapError(uint16_t code) {
    StartConsoleLine();
    WriteLn(" Ошибка " + Str(code) + " (" + MeaningOf(code) + ") ");
    ShowReportUntilKey();
    Halt(code);
}

}  // namespace

void* GetMem(uint16_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) HeapError(HeapOverflow);
    liveBlocks[block] = size;
    return block;
}

// A buffer GetMem did not give, or another size than it was given, is a
// fault of the program's own: it stops there, in every build, before the
// heap is harmed.
void FreeMem(void* buffer, uint16_t size) {
    if (buffer == nullptr) return;
    auto block = liveBlocks.find(buffer);
    if (block == liveBlocks.end() || block->second != size) HeapError(InvalidPointer);
    liveBlocks.erase(block);
    std::free(buffer);
}

int LiveHeapBlocks() { return int(liveBlocks.size()); }

int32_t HeapBlockBytes(const void* buffer) {
    auto block = liveBlocks.find(const_cast<void*>(buffer));
    return block == liveBlocks.end() ? -1 : block->second;
}

std::string Str(int32_t n) { return std::to_string(n); }

// --- Power-on.

void ResetDos() {
    for (auto& [block, size] : liveBlocks) std::free(block);
    liveBlocks.clear();
    for (std::FILE* handle : openFiles) std::fclose(handle);
    openFiles.clear();
    lastIoResult = 0;
}
