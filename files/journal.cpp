// The journal of batches.
#include "files/journal.h"

#include "files/paths.h"
#include "files/runplan.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <utility>

namespace velloran {

namespace {

// The file's first bytes: what it is, and the version of its records.
constexpr char kMagic[8] = {'V', 'L', 'R', 'N', 'J', 'R', 'N', '1'};
// A record's length and checksum, before its contents.
constexpr qsizetype kRecordHead = 8;

// A batch is begun by a record of either kind: each file's facts in full (the first kind), or
// only those it does not share with the batch's first file (the second, written now: the files
// of one folder share their device and, found all at once, the time by which they were made).
enum class Kind : quint8 {
  Begin = 1,
  Progress = 2,
  End = 3,
  Undone = 4,
  Forgotten = 5,
  BeginShared = 6
};

// What a file's facts in a shared begin record hold beside its inode number.
enum FileFacts : quint8 {
  kNumbersKept = 1,
  kBornBy = 2,
  kOwnDevice = 4,  // a device of its own, not the shared one
  kOwnBirth = 8,   // a birth time of its own, not the shared one
  kSizeAndTime = 16,
  kAllFacts = 31
};

// The CRC-32 of the zip and PNG formats, as zlib works it out (several times faster than a
// table a byte or eight at a time: a batch of 100,000 files is a record of megabytes).
quint32 Crc32(const char* data, qsizetype size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  while (size > 0) {
    const auto part = static_cast<uInt>(std::min<qsizetype>(size, qsizetype{1} << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data), part);
    data += part;
    size -= part;
  }
  return static_cast<quint32>(crc);
}

// A record's head: the length of its contents and their checksum.
void PutHead(char* head, qsizetype length, quint32 crc) {
  qToLittleEndian(static_cast<quint32>(length), head);
  qToLittleEndian(crc, head + 4);
}

// Builds one record's contents, in a block that grows by doubling.
class Writer {
 public:
  explicit Writer(Kind kind, quint64 id) {
    bytes_.resize(64);
    at_ = kRecordHead;
    U8(static_cast<quint8>(kind));
    U64(id);
  }
  void U8(quint8 value) {
    Room(1);
    bytes_.data()[at_++] = static_cast<char>(value);
  }
  void U32(quint32 value) {
    Room(4);
    qToLittleEndian(value, bytes_.data() + at_);
    at_ += 4;
  }
  void U64(quint64 value) {
    Room(8);
    qToLittleEndian(value, bytes_.data() + at_);
    at_ += 8;
  }
  void Bytes(QByteArrayView value) {
    U32(static_cast<quint32>(value.size()));
    Room(value.size());
    std::memcpy(bytes_.data() + at_, value.data(), static_cast<size_t>(value.size()));
    at_ += value.size();
  }
  void Reserve(qsizetype more) { Room(more); }
  // The contents written so far, without the record's head.
  QByteArrayView Contents() const {
    return QByteArrayView(bytes_.constData() + kRecordHead, at_ - kRecordHead);
  }
  // The record, its length and checksum filled in.
  QByteArray Done();

 private:
  void Room(qsizetype more) {
    if (at_ + more > bytes_.size()) bytes_.resize(std::max(at_ + more, bytes_.size() * 2));
  }
  QByteArray bytes_;
  qsizetype at_ = 0;
};

QByteArray Writer::Done() {
  bytes_.truncate(at_);
  const qsizetype length = at_ - kRecordHead;
  PutHead(bytes_.data(), length, Crc32(bytes_.constData() + kRecordHead, length));
  return std::move(bytes_);
}

// Reads one record's contents; every read past the end fails the whole record.
class Reader {
 public:
  explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  quint8 U8() {
    if (!Has(1)) return 0;
    return static_cast<quint8>(bytes_[at_++]);
  }
  quint32 U32() {
    if (!Has(4)) return 0;
    const quint32 value = qFromLittleEndian<quint32>(bytes_.data() + at_);
    at_ += 4;
    return value;
  }
  quint64 U64() {
    if (!Has(8)) return 0;
    const quint64 value = qFromLittleEndian<quint64>(bytes_.data() + at_);
    at_ += 8;
    return value;
  }
  QByteArrayView Bytes() {
    const quint32 length = U32();
    if (!Has(length)) return {};
    const QByteArrayView value = bytes_.sliced(at_, length);
    at_ += length;
    return value;
  }
  qsizetype Left() const { return bytes_.size() - at_; }

 private:
  bool Has(qsizetype count) {
    ok_ = ok_ && count <= bytes_.size() - at_;
    return ok_;
  }
  QByteArrayView bytes_;
  qsizetype at_ = 0;
  bool ok_ = true;
};

// A name a batch may rename: one plain entry of its folder.
bool IsPlainName(QByteArrayView name) {
  return !name.isEmpty() && name.size() <= 4096 && name != "." && name != ".." &&
         !name.contains('/') && !name.contains('\0');
}

bool IsFolderPath(QByteArrayView path) {
  return path.startsWith('/') && path.size() <= 65536 && !path.contains('\0');
}

// Encodes the contents of batch's begin record, a block of rows at a time: each block is handed
// to take (a QByteArrayView) as soon as it is full, so that the record of a batch of a million
// files is never held whole.
template <typename Take>
void EncodeBegin(const JournalBatch& batch, Take&& take) {
  const auto fileOf = [&batch](qsizetype i) -> const FileKey& {
    static const FileKey unknown;
    return static_cast<size_t>(i) < batch.files.size() ? batch.files[static_cast<size_t>(i)]
                                                       : unknown;
  };
  const FileKey shared = fileOf(0);
  Writer head(Kind::BeginShared, batch.id);
  head.Bytes(batch.folder);
  const FolderIdentity& folder = batch.folderIdentity;
  head.U64(static_cast<quint64>(folder.device));
  head.U64(static_cast<quint64>(folder.inode));
  head.U8(folder.birthKnown ? 1 : 0);
  head.U64(static_cast<quint64>(folder.birthSeconds));
  head.U32(folder.birthNanoseconds);
  head.U32(static_cast<quint32>(batch.size()));
  head.U64(shared.device);
  head.U64(shared.birth);
  take(head.Contents());
  // The rows, written at a pointer into a block that is handed on before a row could overflow it.
  constexpr qsizetype kBlock = qsizetype{1} << 20;
  constexpr qsizetype kMostPerRow = 4 + 4 + 1 + 8 + 8 + 8 + 16;
  QByteArray block(kBlock, Qt::Uninitialized);
  char* at = block.data();
  const auto u32 = [&at](quint32 value) {
    qToLittleEndian(value, at);
    at += 4;
  };
  const auto u64 = [&at](quint64 value) {
    qToLittleEndian(value, at);
    at += 8;
  };
  const auto bytes = [&at, &u32](std::string_view value) {
    u32(static_cast<quint32>(value.size()));
    std::memcpy(at, value.data(), value.size());
    at += value.size();
  };
  for (qsizetype i = 0; i < batch.size(); ++i) {
    const std::string_view oldName = batch.oldNames.view(i);
    const std::string_view newName = batch.newNames.view(i);
    const auto most = static_cast<qsizetype>(kMostPerRow + oldName.size() + newName.size());
    if (block.constData() + block.size() - at < most) {
      take(QByteArrayView(block.constData(), at - block.constData()));
      if (most > block.size()) block.resize(most);
      at = block.data();
    }
    bytes(oldName);
    bytes(newName);
    const FileKey& file = fileOf(i);
    quint8 f = (file.numbersKept ? kNumbersKept : 0) | (file.bornBy ? kBornBy : 0);
    if (file.device != shared.device) f |= kOwnDevice;
    if (file.birth != shared.birth) f |= kOwnBirth;
    if (file.size != 0 || file.modified != 0) f |= kSizeAndTime;
    *at++ = static_cast<char>(f);
    u64(file.inode);
    if ((f & kOwnDevice) != 0) u64(file.device);
    if ((f & kOwnBirth) != 0) u64(file.birth);
    if ((f & kSizeAndTime) != 0) {
      u64(file.size);
      u64(static_cast<quint64>(file.modified));
    }
  }
  take(QByteArrayView(block.constData(), at - block.constData()));
}

QByteArray BeginRecord(const JournalBatch& batch) {
  QByteArray record(kRecordHead, '\0');
  record.reserve(kRecordHead + 128 + batch.folder.size() + batch.size() * 25 +
                 batch.oldNames.bytes() + batch.newNames.bytes());
  EncodeBegin(batch, [&record](QByteArrayView piece) { record.append(piece); });
  const qsizetype length = record.size() - kRecordHead;
  PutHead(record.data(), length, Crc32(record.constData() + kRecordHead, length));
  return record;
}

QByteArray ProgressRecord(quint64 id, qsizetype reached) {
  Writer record(Kind::Progress, id);
  record.U64(static_cast<quint64>(reached));
  return record.Done();
}

QByteArray EndRecord(quint64 id, const std::vector<Outcome>& outcomes,
                     const QHash<qsizetype, QByteArray>& keptAs) {
  Writer record(Kind::End, id);
  record.Reserve(static_cast<qsizetype>(outcomes.size()) + 16);
  record.U32(static_cast<quint32>(outcomes.size()));
  for (Outcome outcome : outcomes) record.U8(static_cast<quint8>(outcome));
  record.U32(static_cast<quint32>(keptAs.size()));
  for (auto kept = keptAs.constBegin(); kept != keptAs.constEnd(); ++kept) {
    record.U32(static_cast<quint32>(kept.key()));
    record.Bytes(kept.value());
  }
  return record.Done();
}

QByteArray UndoneRecord(quint64 id, const std::vector<qsizetype>& rows) {
  Writer record(Kind::Undone, id);
  record.U32(static_cast<quint32>(rows.size()));
  for (qsizetype row : rows) record.U32(static_cast<quint32>(row));
  return record.Done();
}

QByteArray ForgottenRecord(quint64 id) { return Writer(Kind::Forgotten, id).Done(); }

constexpr quint8 kLastOutcome = static_cast<quint8>(Outcome::Changed);

// Reads a batch-begin record's contents after its kind and id, of either kind; false when they
// do not hold together.
bool ReadBegin(Reader& in, JournalBatch& batch, bool shared) {
  const QByteArrayView folder = in.Bytes();
  batch.folder = folder.toByteArray();
  FolderIdentity& identity = batch.folderIdentity;
  identity.device = static_cast<dev_t>(in.U64());
  identity.inode = static_cast<ino_t>(in.U64());
  identity.birthKnown = in.U8() != 0;
  identity.birthSeconds = static_cast<qint64>(in.U64());
  identity.birthNanoseconds = in.U32();
  const quint32 rows = in.U32();
  FileKey common;
  if (shared) {
    common.device = in.U64();
    common.birth = in.U64();
  }
  // Each row takes at least 19 bytes (51 in full): a count as large as that cannot be met.
  if (!in.ok() || !IsFolderPath(folder) || !identity.known() ||
      rows > static_cast<quint64>(in.Left()) / (shared ? 19 : 51))
    return false;
  batch.oldNames.reserve(rows, in.Left() / 2);
  batch.newNames.reserve(rows, in.Left() / 2);
  batch.files.reserve(rows);
  for (quint32 i = 0; i < rows; ++i) {
    const QByteArrayView oldName = in.Bytes();
    const QByteArrayView newName = in.Bytes();
    FileKey file;
    quint8 facts = 0;
    if (shared) {
      facts = in.U8();
      file.inode = in.U64();
      file.device = (facts & kOwnDevice) != 0 ? in.U64() : common.device;
      file.birth = (facts & kOwnBirth) != 0 ? in.U64() : common.birth;
      if ((facts & kSizeAndTime) != 0) {
        file.size = in.U64();
        file.modified = static_cast<qint64>(in.U64());
      }
    } else {
      file.device = in.U64();
      file.inode = in.U64();
      file.birth = in.U64();
      file.size = in.U64();
      file.modified = static_cast<qint64>(in.U64());
      facts = in.U8();
      if (facts > (kNumbersKept | kBornBy)) return false;
    }
    file.numbersKept = (facts & kNumbersKept) != 0;
    file.bornBy = (facts & kBornBy) != 0;
    if (!in.ok() || facts > kAllFacts || !IsPlainName(oldName) || !IsPlainName(newName))
      return false;
    batch.oldNames.append(std::string_view(oldName.data(), static_cast<size_t>(oldName.size())));
    batch.newNames.append(std::string_view(newName.data(), static_cast<size_t>(newName.size())));
    batch.files.push_back(file);
  }
  batch.back.assign(rows, false);
  return in.AtEnd();
}

bool ReadEnd(Reader& in, JournalBatch& batch) {
  const quint32 rows = in.U32();
  if (!in.ok() || rows != static_cast<quint64>(batch.size()) || rows > in.Left()) return false;
  std::vector<Outcome> outcomes(rows);
  for (quint32 i = 0; i < rows; ++i) {
    const quint8 outcome = in.U8();
    if (outcome > kLastOutcome) return false;
    outcomes[i] = static_cast<Outcome>(outcome);
  }
  const quint32 kept = in.U32();
  QHash<qsizetype, QByteArray> keptAs;
  for (quint32 i = 0; i < kept && in.ok(); ++i) {
    const quint32 row = in.U32();
    const QByteArrayView name = in.Bytes();
    if (!in.ok() || row >= rows || !IsPlainName(name) || outcomes[row] != Outcome::KeptAside)
      return false;
    keptAs.insert(row, name.toByteArray());
  }
  if (!in.ok() || !in.AtEnd()) return false;
  batch.outcomes = std::move(outcomes);
  batch.keptAs = std::move(keptAs);
  batch.ended = true;
  return true;
}

bool ReadUndone(Reader& in, JournalBatch& batch) {
  const quint32 count = in.U32();
  if (!in.ok() || count > static_cast<quint64>(in.Left()) / 4) return false;
  std::vector<quint32> rows(count);
  for (quint32 i = 0; i < count; ++i) {
    rows[i] = in.U32();
    if (rows[i] >= static_cast<quint64>(batch.size())) return false;
  }
  if (!in.AtEnd()) return false;
  for (quint32 row : rows) batch.back[row] = true;
  return true;
}

qsizetype FindBatch(const std::vector<JournalBatch>& batches, quint64 id) {
  for (qsizetype i = static_cast<qsizetype>(batches.size()) - 1; i >= 0; --i)
    if (batches[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

// The bytes a batch takes in a compacted journal, roughly.
qint64 RecordedSize(const JournalBatch& batch) {
  return batch.oldNames.bytes() + batch.newNames.bytes() + batch.size() * 51 + 128;
}

// How many of the batches, the newest first, fit in the journal's bounds (the newest always).
qsizetype NewestThatFit(const std::vector<JournalBatch>& batches) {
  qint64 bytes = 0;
  qsizetype keep = 0;
  for (auto batch = batches.crbegin(); batch != batches.crend(); ++batch) {
    bytes += RecordedSize(*batch);
    if (keep > 0 && (keep >= kJournalBatches || bytes > kJournalBytes)) break;
    ++keep;
  }
  return keep;
}

// The batches worth keeping: not forgotten, and with something left to undo or still to end.
bool WorthKeeping(const JournalBatch& batch) {
  return !batch.forgotten && (!batch.ended || batch.UndoableCount() > 0);
}

}  // namespace

qsizetype JournalBatch::UndoableCount() const {
  if (!ended || forgotten) return 0;
  qsizetype count = 0;
  for (size_t i = 0; i < outcomes.size(); ++i)
    if ((outcomes[i] == Outcome::Renamed || outcomes[i] == Outcome::KeptAside) &&
        !(i < back.size() && back[i]))
      ++count;
  return count;
}

RenamePlan JournalBatch::UndoPlan(std::vector<qsizetype>& undoRows) const {
  std::vector<Outcome> rows(static_cast<size_t>(size()), Outcome::NotRun);
  QHash<qsizetype, QByteArray> kept;
  for (size_t i = 0; i < rows.size() && i < outcomes.size(); ++i) {
    if (i < back.size() && back[i]) continue;
    if (outcomes[i] == Outcome::Renamed) rows[i] = Outcome::Renamed;
    const auto found = keptAs.constFind(static_cast<qsizetype>(i));
    if (outcomes[i] == Outcome::KeptAside && found != keptAs.constEnd())
      kept.insert(static_cast<qsizetype>(i), *found);
  }
  // The batch as a plan whose record the undo reverses: the names are shared with the batch,
  // and the files are read from it.
  const RenamePlan plan = RenamePlan::Recorded(oldNames, newNames, std::move(rows), kept);
  undoRows = plan.ReversedRows();
  return plan.Reversed(&files);
}

JournalContents ReadJournal(QByteArrayView bytes) {
  JournalContents contents;
  if (bytes.size() > kJournalReadBound) {
    bytes = bytes.first(kJournalReadBound);
    contents.damaged = true;
  }
  if (bytes.isEmpty()) return contents;
  if (bytes.size() < qsizetype{sizeof kMagic} ||
      std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    contents.damaged = true;
    return contents;
  }
  std::vector<JournalBatch>& batches = contents.batches;
  qsizetype at = sizeof kMagic;
  while (bytes.size() - at >= kRecordHead) {
    const quint32 length = qFromLittleEndian<quint32>(bytes.data() + at);
    const quint32 crc = qFromLittleEndian<quint32>(bytes.data() + at + 4);
    // A record cut short is the last one a crash left half-written: nothing follows it.
    if (length > static_cast<quint64>(bytes.size() - at - kRecordHead)) break;
    const QByteArrayView body = bytes.sliced(at + kRecordHead, length);
    at += kRecordHead + length;
    if (Crc32(body.data(), body.size()) != crc) {
      contents.damaged = true;
      continue;
    }
    Reader in(body);
    const auto kind = static_cast<Kind>(in.U8());
    const quint64 id = in.U64();
    if (!in.ok()) {
      contents.damaged = true;
      continue;
    }
    bool fits = false;
    if (kind == Kind::Begin || kind == Kind::BeginShared) {
      JournalBatch batch;
      batch.id = id;
      fits = FindBatch(batches, id) < 0 && ReadBegin(in, batch, kind == Kind::BeginShared);
      if (fits) batches.push_back(std::move(batch));
    } else {
      const qsizetype found = FindBatch(batches, id);
      JournalBatch* batch = found < 0 ? nullptr : &batches[static_cast<size_t>(found)];
      switch (kind) {
        case Kind::Progress: {
          const quint64 reached = in.U64();
          fits = batch != nullptr && in.ok() && in.AtEnd() &&
                 reached <= static_cast<quint64>(batch->size());
          if (fits) batch->reached = std::max(batch->reached, static_cast<qsizetype>(reached));
          break;
        }
        case Kind::End:
          fits = batch != nullptr && !batch->ended && ReadEnd(in, *batch);
          if (fits) batch->reached = batch->size();
          break;
        case Kind::Undone:
          fits = batch != nullptr && batch->ended && ReadUndone(in, *batch);
          break;
        case Kind::Forgotten:
          fits = batch != nullptr && in.AtEnd();
          if (fits) batch->forgotten = true;
          break;
        case Kind::Begin:
        case Kind::BeginShared:
          break;
      }
    }
    contents.damaged = contents.damaged || !fits;
  }
  contents.cutShort = at < bytes.size();
  return contents;
}

namespace {

// The records that follow a batch's begin in a compacted journal: its end and what its undo took
// back, or how far it came; whether it is forgotten.
QByteArray RecordsAfterBegin(const JournalBatch& batch) {
  QByteArray bytes;
  if (batch.ended) {
    bytes += EndRecord(batch.id, batch.outcomes, batch.keptAs);
    std::vector<qsizetype> back;
    for (size_t i = 0; i < batch.back.size(); ++i)
      if (batch.back[i]) back.push_back(static_cast<qsizetype>(i));
    if (!back.empty()) bytes += UndoneRecord(batch.id, back);
  } else if (batch.reached > 0) {
    bytes += ProgressRecord(batch.id, batch.reached);
  }
  if (batch.forgotten) bytes += ForgottenRecord(batch.id);
  return bytes;
}

}  // namespace

QByteArray EncodeJournal(const std::vector<JournalBatch>& batches) {
  QByteArray bytes(kMagic, sizeof kMagic);
  for (const JournalBatch& batch : batches) bytes += BeginRecord(batch) + RecordsAfterBegin(batch);
  return bytes;
}

namespace {

// Reads the journal's file through fd, up to the bound. isJournal: its first bytes are a
// journal's.
JournalContents ReadFileThrough(int fd, qint64 size, bool& isJournal) {
  const qint64 wanted = std::min<qint64>(size, kJournalReadBound + 1);
  QByteArray bytes(static_cast<qsizetype>(wanted), Qt::Uninitialized);
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got), got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  bytes.truncate(got);
  isJournal = bytes.startsWith(QByteArrayView(kMagic, sizeof kMagic));
  return ReadJournal(bytes);
}

bool WriteAll(int fd, const char* bytes, qsizetype size) {
  while (size > 0) {
    const ssize_t written = write(fd, bytes, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= written;
  }
  return true;
}

bool WriteAll(int fd, QByteArrayView bytes) { return WriteAll(fd, bytes.data(), bytes.size()); }

// Writes batch's begin record at the end of the file behind fd as it is encoded, its head last:
// until then the head's length reads as more than the file holds, as a record cut short does.
// written: how many bytes reached the file.
bool WriteBegin(int fd, const JournalBatch& batch, qint64& written) {
  char head[kRecordHead];
  PutHead(head, std::numeric_limits<quint32>::max(), 0);
  if (!WriteAll(fd, head, kRecordHead)) return false;
  written += kRecordHead;
  const off_t start = lseek(fd, 0, SEEK_CUR) - kRecordHead;
  uLong crc = crc32(0L, Z_NULL, 0);
  bool ok = start >= 0;
  qint64 length = 0;
  EncodeBegin(batch, [&](QByteArrayView piece) {
    if (!ok) return;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
    ok = WriteAll(fd, piece);
    if (ok) length += piece.size();
  });
  written += length;
  if (!ok || length > std::numeric_limits<quint32>::max()) return false;
  // The head goes where it was left, also in a file opened to append.
  PutHead(head, length, static_cast<quint32>(crc));
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || ((flags & O_APPEND) != 0 && fcntl(fd, F_SETFL, flags & ~O_APPEND) != 0))
    return false;
  ok = pwrite(fd, head, kRecordHead, start) == kRecordHead;
  return fcntl(fd, F_SETFL, flags) == 0 && ok;
}

// Whether the records of the file behind fd from one whole record's end, from, end exactly at
// to: only their heads are read.
bool EndsWhole(int fd, qint64 from, qint64 to) {
  qint64 at = from;
  while (at < to) {
    char head[kRecordHead];
    if (pread(fd, head, kRecordHead, at) != kRecordHead) return false;
    at += kRecordHead + qFromLittleEndian<quint32>(head);
  }
  return at == to;
}

// Takes (F_WRLCK) or gives up (F_UNLCK) a lock on one byte of the file behind fd, owned by that
// open file rather than by the process, so two journals in one program exclude each other as
// two programs do. wait: until it is free. 0, or the error.
int LockByte(int fd, off_t at, short type, bool wait) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = at;
  lock.l_len = 1;
  int result = 0;
  do {
    result = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// The byte of the lock file that marks batch id as running; byte 0 is the writes' own.
off_t RunByte(quint64 id) { return static_cast<off_t>(id >> 2) + 1; }

// Whether another open file holds a lock that conflicts with ours.
bool HeldElsewhere(int error) { return error == EAGAIN || error == EACCES; }

}  // namespace

class Journal::WriteLock {
 public:
  explicit WriteLock(int fd) : fd_(fd) {
    // Where the file system keeps no locks, the journal is written as it was without them.
    if (fd_ >= 0 && LockByte(fd_, 0, F_WRLCK, true) != 0) fd_ = -1;
  }
  ~WriteLock() {
    if (fd_ >= 0) LockByte(fd_, 0, F_UNLCK, false);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  int fd_;
};

Journal::Journal(QByteArray path, bool makeFolder)
    : path_(std::move(path)), makeFolder_(makeFolder) {
  writable_ = !path_.isEmpty() && !path_.contains('\0');
  if (!writable_) return;
  const int fd = open(path_.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    bool isJournal = false;
    JournalContents contents = ReadFileThrough(fd, info.st_size, isJournal);
    batches_ = std::move(contents.batches);
    damaged_ = contents.damaged;
    cutShort_ = contents.cutShort;
    size_ = info.st_size;
    fileKnown_ = true;
    fileDevice_ = info.st_dev;
    fileInode_ = info.st_ino;
  } else {
    // Something that is no journal stands at its path: it is never written to.
    damaged_ = true;
    writable_ = false;
  }
  close(fd);
}

Journal::~Journal() {
  if (fd_ >= 0) close(fd_);
  if (lockFd_ >= 0) close(lockFd_);
}

const JournalBatch* Journal::LastUndoable() const {
  for (auto batch = batches_.crbegin(); batch != batches_.crend(); ++batch)
    if (batch->UndoableCount() > 0) return &*batch;
  return nullptr;
}

JournalBatch* Journal::Find(quint64 id) {
  const qsizetype found = FindBatch(batches_, id);
  return found < 0 ? nullptr : &batches_[static_cast<size_t>(found)];
}

bool Journal::OpenLockFile() {
  if (!lockTried_ && writable_) {
    lockTried_ = true;
    if (makeFolder_) {
      const qsizetype slash = path_.lastIndexOf('/');
      if (slash > 0) MakeFolders(path_.left(slash));
    }
    const QByteArray lockPath = path_ + ".lock";
    lockFd_ =
        open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat info {};
    if (lockFd_ >= 0 && (fstat(lockFd_, &info) != 0 || !S_ISREG(info.st_mode))) {
      close(lockFd_);
      lockFd_ = -1;
    }
  }
  return lockFd_ >= 0;
}

bool Journal::LockRun(quint64 id) {
  // Without a lock file (a folder that cannot be written), batches are told as they were
  // without locks.
  return lockFd_ < 0 || !HeldElsewhere(LockByte(lockFd_, RunByte(id), F_WRLCK, false));
}

void Journal::UnlockRun(quint64 id) {
  if (!running_.remove(id) || lockFd_ < 0) return;
  // Two batches of this program may share a byte: it is held while either runs.
  for (quint64 other : std::as_const(running_))
    if (RunByte(other) == RunByte(id)) return;
  LockByte(lockFd_, RunByte(id), F_UNLCK, false);
}

bool Journal::Attach(bool& rewrite) {
  struct stat atPath {};
  if (fd_ >= 0 && lstat(path_.constData(), &atPath) == 0 &&
      static_cast<quint64>(atPath.st_dev) == fileDevice_ &&
      static_cast<quint64>(atPath.st_ino) == fileInode_) {
    // What other windows appended since: a record of theirs cut short (its program killed in
    // the middle of the write) would hide whatever is appended after it.
    if (atPath.st_size != size_ && !EndsWhole(fd_, size_, atPath.st_size)) cutShort_ = true;
    size_ = atPath.st_size;
    rewrite = damaged_ || cutShort_;
    return true;
  }
  // Not open yet, or another window put a compacted file in the place of the one written to.
  if (fd_ >= 0) close(fd_);
  if (makeFolder_) {
    const qsizetype slash = path_.lastIndexOf('/');
    if (slash > 0) MakeFolders(path_.left(slash));
  }
  fd_ = open(path_.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
             0600);
  if (fd_ < 0) return false;
  struct stat info {};
  if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  const qint64 read = size_;
  size_ = info.st_size;
  if (fileKnown_ && static_cast<quint64>(info.st_dev) == fileDevice_ &&
      static_cast<quint64>(info.st_ino) == fileInode_) {
    if (size_ != read && !EndsWhole(fd_, read, size_)) cutShort_ = true;
  } else {
    if (size_ > 0) {
      bool isJournal = false;
      JournalContents contents = ReadFileThrough(fd_, size_, isJournal);
      damaged_ = damaged_ || contents.damaged;
      cutShort_ = contents.cutShort;
      Merge(std::move(contents), isJournal);
    }
    fileKnown_ = true;
    fileDevice_ = info.st_dev;
    fileInode_ = info.st_ino;
  }
  // A journal read as damaged or cut short, or a new one, starts afresh from what was kept of it.
  rewrite = size_ == 0 || damaged_ || cutShort_;
  return true;
}

void Journal::Merge(JournalContents file, bool isJournal) {
  std::vector<JournalBatch> merged = std::move(file.batches);
  QSet<quint64> inFile;
  for (JournalBatch& batch : merged) {
    inFile.insert(batch.id);
    const JournalBatch* mine = Find(batch.id);
    if (mine == nullptr || mine->size() != batch.size()) continue;
    if (mine->ended && !batch.ended) {
      batch.outcomes = mine->outcomes;
      batch.keptAs = mine->keptAs;
      batch.ended = true;
    }
    batch.reached = std::max(batch.reached, mine->reached);
    for (size_t i = 0; i < batch.back.size() && i < mine->back.size(); ++i)
      batch.back[i] = batch.back[i] || mine->back[i];
    batch.forgotten = batch.forgotten || mine->forgotten;
  }
  // A batch the file no longer holds was compacted away by another window, done with.
  for (JournalBatch& mine : batches_)
    if (!inFile.contains(mine.id) && (!isJournal || running_.contains(mine.id)))
      merged.push_back(std::move(mine));
  batches_ = std::move(merged);
}

bool Journal::Append(const QByteArray& record, bool sync) {
  const bool written = WriteAll(fd_, record);
  size_ += record.size();
  return Appended(written, sync);
}

bool Journal::AppendBegin(const JournalBatch& batch) {
  qint64 written = 0;
  const bool whole = WriteBegin(fd_, batch, written);
  size_ += written;
  return Appended(whole, true);
}

bool Journal::Appended(bool whole, bool sync) {
  if (!whole || (sync && fdatasync(fd_) != 0)) {
    // A record half written reads as one cut short, and nothing after it would be read: the
    // journal is given up for this run.
    close(fd_);
    fd_ = -1;
    writable_ = false;
    return false;
  }
  return true;
}

void Journal::Write(quint64 id, const QByteArray& record, bool sync) {
  if (!writable_) return;
  OpenLockFile();
  const WriteLock lock(lockFd_);
  bool rewrite = false;
  if (!Attach(rewrite)) {
    writable_ = false;
    return;
  }
  if (rewrite || (record.isEmpty() && PastItsBounds())) {
    Rewrite();
    return;
  }
  // Not in the file another window compacted: there is nothing to add it to.
  if (record.isEmpty() || Find(id) == nullptr) return;
  Append(record, sync);
}

bool Journal::Rewrite() {
  if (!writable_) return false;
  // What other windows recorded since this one last read the file is kept.
  if (fd_ >= 0) {
    struct stat info {};
    if (fstat(fd_, &info) == 0 && info.st_size > 0) {
      bool isJournal = false;
      Merge(ReadFileThrough(fd_, info.st_size, isJournal), isJournal);
    }
  }
  Trim();
  if (makeFolder_) {
    const qsizetype slash = path_.lastIndexOf('/');
    if (slash > 0) MakeFolders(path_.left(slash));
  }
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary =
        path_ + ".rewrite-" +
        QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
    fd = open(temporary.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
              0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    writable_ = false;
    return false;
  }
  // Each batch's begin record is written as it is encoded, the rest of its records after it.
  bool ok = WriteAll(fd, kMagic, sizeof kMagic);
  qint64 size = sizeof kMagic;
  for (const JournalBatch& batch : batches_) {
    ok = ok && WriteBegin(fd, batch, size);
    const QByteArray after = RecordsAfterBegin(batch);
    ok = ok && WriteAll(fd, after);
    size += after.size();
    if (!ok) break;
  }
  struct stat info {};
  ok = ok && fsync(fd) == 0 && fstat(fd, &info) == 0;
  if (!ok || rename(temporary.constData(), path_.constData()) != 0) {
    close(fd);
    unlink(temporary.constData());
    writable_ = false;
    return false;
  }
  // The file written is the journal now: written on through the same descriptor.
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  fileKnown_ = true;
  fileDevice_ = info.st_dev;
  fileInode_ = info.st_ino;
  size_ = size;
  damaged_ = false;
  cutShort_ = false;
  return true;
}

void Journal::Trim() {
  batches_.erase(std::remove_if(batches_.begin(), batches_.end(),
                                [](const JournalBatch& batch) { return !WorthKeeping(batch); }),
                 batches_.end());
  batches_.erase(batches_.begin(), batches_.end() - NewestThatFit(batches_));
}

bool Journal::Begin(JournalBatch batch, quint64& id) {
  const std::lock_guard lock(mutex_);
  OpenLockFile();
  // The batch is marked running before its record can be read.
  do {
    id = QRandomGenerator::global()->generate64();
  } while (id == 0 || FindBatch(batches_, id) >= 0 || !LockRun(id));
  running_.insert(id);
  batch.id = id;
  batch.back.assign(static_cast<size_t>(batch.size()), false);
  if (!writable_) {
    batches_.push_back(std::move(batch));
    return false;
  }
  const WriteLock write(lockFd_);
  bool rewrite = false;
  const bool attached = Attach(rewrite);
  batches_.push_back(std::move(batch));
  if (!attached) {
    writable_ = false;
    return false;
  }
  if (rewrite) return Rewrite() && fdatasync(fd_) == 0;
  // The record is appended even past the journal's bounds: dropping the oldest batches means
  // writing the whole file again, which waits for the run to be over (Compact). Only a file that
  // would grow past twice its bound is written again now, with the batches kept, this one
  // included (the newest, kept last).
  if (size_ + RecordedSize(batches_.back()) > 2 * kJournalBytes)
    return Rewrite() && fdatasync(fd_) == 0;
  return AppendBegin(batches_.back());
}

bool Journal::PastItsBounds() const {
  return std::any_of(batches_.cbegin(), batches_.cend(),
                     [](const JournalBatch& batch) { return !WorthKeeping(batch); }) ||
         NewestThatFit(batches_) < static_cast<qsizetype>(batches_.size());
}

void Journal::Compact() {
  const std::lock_guard lock(mutex_);
  Write(0, {}, false);
}

void Journal::Progress(quint64 id, qsizetype reached) {
  const std::lock_guard lock(mutex_);
  JournalBatch* batch = Find(id);
  if (batch == nullptr || reached <= batch->reached) return;
  batch->reached = reached;
  Write(id, ProgressRecord(id, reached), false);
}

void Journal::End(quint64 id, std::vector<Outcome> outcomes, QHash<qsizetype, QByteArray> keptAs) {
  const std::lock_guard lock(mutex_);
  JournalBatch* batch = Find(id);
  if (batch == nullptr) {
    UnlockRun(id);
    return;
  }
  outcomes.resize(static_cast<size_t>(batch->size()), Outcome::NotRun);
  const QByteArray record = EndRecord(id, outcomes, keptAs);
  batch->outcomes = std::move(outcomes);
  batch->keptAs = std::move(keptAs);
  batch->ended = true;
  batch->reached = batch->size();
  Write(id, record, true);
  // Only once its end is on disk is the batch no longer marked running.
  UnlockRun(id);
}

void Journal::Undone(quint64 id, const std::vector<qsizetype>& rows) {
  const std::lock_guard lock(mutex_);
  JournalBatch* batch = Find(id);
  if (batch == nullptr || rows.empty()) return;
  for (qsizetype row : rows)
    if (row >= 0 && row < batch->size()) batch->back[static_cast<size_t>(row)] = true;
  Write(id, UndoneRecord(id, rows), true);
}

void Journal::Forget(quint64 id) {
  const std::lock_guard lock(mutex_);
  JournalBatch* batch = Find(id);
  if (batch == nullptr || batch->forgotten) return;
  batch->forgotten = true;
  Write(id, ForgottenRecord(id), true);
}

std::vector<quint64> Journal::ClaimInterrupted() {
  const std::lock_guard lock(mutex_);
  std::vector<quint64> claimed;
  for (const JournalBatch& batch : batches_)
    if (!batch.ended && !batch.forgotten && !running_.contains(batch.id))
      claimed.push_back(batch.id);
  if (claimed.empty()) return claimed;
  OpenLockFile();
  std::erase_if(claimed, [this](quint64 id) { return !LockRun(id); });
  for (quint64 id : claimed) running_.insert(id);
  if (claimed.empty() || lockFd_ < 0) return claimed;
  // A batch whose program ended it between the read at the start and its claim here.
  {
    const WriteLock write(lockFd_);
    const int fd = open(path_.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      bool isJournal = false;
      Merge(ReadFileThrough(fd, info.st_size, isJournal), isJournal);
    }
    if (fd >= 0) close(fd);
  }
  std::vector<quint64> interrupted;
  for (quint64 id : claimed) {
    const JournalBatch* batch = Find(id);
    if (batch != nullptr && !batch->ended && !batch->forgotten)
      interrupted.push_back(id);
    else
      UnlockRun(id);
  }
  return interrupted;
}

namespace {

// How often a run records how far it has come, besides every kJournalProgressFiles files.
constexpr auto kProgressTime = std::chrono::milliseconds(100);

// The rows of a plan that its run sets out to rename, as the journal records them: names and
// files. Where that is every row, the batch shares the plan's names, the plan's files are moved
// into it (the run checks no file against them), and rows is left empty.
JournalBatch BatchOf(RenamePlan& plan, const QByteArray& folderPath, const FolderIdentity& folder,
                     std::vector<qsizetype>& rows) {
  JournalBatch batch;
  batch.folder = folderPath;
  batch.folderIdentity = folder;
  rows.clear();
  const qsizetype count = plan.RenamedCount();
  if (count > 0 && count == plan.size() &&
      plan.files().size() == static_cast<size_t>(plan.size())) {
    batch.oldNames = *plan.oldNames();
    batch.newNames = *plan.newNames();
    batch.files = plan.TakeFiles();
    return batch;
  }
  qsizetype oldBytes = 0;
  qsizetype newBytes = 0;
  rows.reserve(static_cast<size_t>(count));
  for (qsizetype i = 0; i < plan.size(); ++i) {
    if (plan.outcome(i) != Outcome::Renamed) continue;
    rows.push_back(i);
    oldBytes += plan.oldName(i).size();
    newBytes += plan.newName(i).size();
  }
  batch.oldNames.reserve(count, oldBytes);
  batch.newNames.reserve(count, newBytes);
  batch.files.reserve(rows.size());
  for (qsizetype row : rows) {
    const QByteArrayView oldName = plan.oldName(row);
    const QByteArrayView newName = plan.newName(row);
    batch.oldNames.append(std::string_view(oldName.data(), static_cast<size_t>(oldName.size())));
    batch.newNames.append(std::string_view(newName.data(), static_cast<size_t>(newName.size())));
    batch.files.push_back(plan.file(row));
  }
  return batch;
}

}  // namespace

quint64 RunRecorded(RenamePlan& plan, const Folder& folder, const QByteArray& folderPath,
                    Journal& journal, const RenamePlan::Progress& progress) {
  // Before the first rename: which file each name leads to, and the batch on disk.
  IdentifyFiles(plan, folder);
  std::vector<qsizetype> rows;
  JournalBatch batch = BatchOf(plan, folderPath, folder.Identity(), rows);
  const bool everyRow = rows.empty() && batch.size() == plan.size();
  quint64 id = 0;
  journal.Begin(std::move(batch), id);
  qsizetype last = 0;
  auto lastTime = std::chrono::steady_clock::now();
  RunPlan(plan, folder, [&](qsizetype done) {
    if (done - last >= kJournalProgressFiles ||
        (done != last && (done & 15) == 0 &&
         std::chrono::steady_clock::now() - lastTime >= kProgressTime)) {
      journal.Progress(id, done);
      last = done;
      lastTime = std::chrono::steady_clock::now();
    }
    return !progress || progress(done);
  });
  // What became of each recorded row, and where the rows kept aside are.
  std::vector<Outcome> outcomes(everyRow ? static_cast<size_t>(plan.size()) : rows.size());
  QHash<qsizetype, QByteArray> keptAs;
  for (size_t k = 0; k < outcomes.size(); ++k) {
    const qsizetype row = everyRow ? static_cast<qsizetype>(k) : rows[k];
    outcomes[k] = plan.outcome(row);
    if (outcomes[k] == Outcome::KeptAside)
      keptAs.insert(static_cast<qsizetype>(k), plan.keptAs(row));
  }
  journal.End(id, std::move(outcomes), std::move(keptAs));
  return id;
}

}  // namespace velloran
