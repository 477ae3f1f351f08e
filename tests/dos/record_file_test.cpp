// Record files as the picture loader reads them: a 30-byte header record,
// then single bytes from a seek position.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dos/dos.h"
#include "dos/report.h"
#include "support/test_support.h"

namespace {

// Exercises Reset, Seek, Read and BlockRead on small files whose contents reveal the position
// read. Each body runs inside Machine::Run, which returns the exit code when an error ends the
// program, or -1 when the body reaches its end. Opening reports through IOResult, while a failed
// Read or the use of a closed file ends the run. That is why code placed after a failing call
// serves as a check that it was not reached.
const char* const Picture = "images\\short.stg";

// Byte i has the value i, so a value read back tells its own offset. This holds for the lengths
// used here, all well under 256.
std::string Bytes(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += char(i);
    return bytes;
}

TEST(RecordFile, ReadsWholeRecordsThenFailsWithError100) {
    Machine m;
    WriteGameFile(Picture, Bytes(70));  // two records of 30 and 10 bytes over
    TypeKeyAfterReport(m.host);
    int records = 0;
    int exit = m.Run([&] {
        RecordFile f;
        Assign(f, Picture);
        Reset(f, 30);
        ASSERT_EQ(IOResult(), 0);
        uint8_t record[30];
        Read(f, record);
        EXPECT_EQ(record[0], 0);
        EXPECT_EQ(record[29], 29);
        ++records;
        Read(f, record);
        EXPECT_EQ(record[0], 30);
        ++records;
        // Only 10 of the 70 bytes are left, so this read ends the run and the increment after it
        // is never reached; records stays at 2.
        Read(f, record);
        ++records;
    });
    EXPECT_EQ(exit, 100);
    EXPECT_EQ(records, 2);
    EXPECT_TRUE(Holds(m.host.ConsoleOutput(),
                      " Ошибка ввода-вывода 100 (ошибка чтения диска) в файле images\\short.stg "));
}

TEST(RecordFile, FileShorterThanOneRecordIsError100) {
    // Empty, nearly empty, and one byte short of a record: Reset accepts all three, and only the
    // Read fails.
    for (int length : {0, 1, 29}) {
        Machine m;
        WriteGameFile(Picture, Bytes(length));
        TypeKeyAfterReport(m.host);
        int exit = m.Run([&] {
            RecordFile f;
            Assign(f, Picture);
            Reset(f, 30);
            EXPECT_EQ(IOResult(), 0);
            uint8_t header[30];
            Read(f, header);
        });
        EXPECT_EQ(exit, 100) << length << " bytes";
    }
}

TEST(RecordFile, SeeksToARecordOrAByte) {
    Machine m;
    WriteGameFile(Picture, Bytes(40));
    int exit = m.Run([&] {
        RecordFile f;
        Assign(f, Picture);
        Reset(f, 4);
        uint8_t record[4];
        // Seek counts in records of the size given to Reset: record 3 of 4 bytes starts at byte
        // 12.
        Seek(f, 3);
        Read(f, record);
        EXPECT_EQ(record[0], 12);
        Close(f);

        // The name from Assign outlasts Close, so the same file reopens with another record size,
        // and positions now count bytes.
        Reset(f, 1);
        uint8_t byte = 0;
        // 39 is the last byte of the 40; the seek to 5 after it shows that moving backwards works
        // too.
        Seek(f, 39);
        Read(f, &byte);
        EXPECT_EQ(byte, 39);
        Seek(f, 5);
        Read(f, &byte);
        EXPECT_EQ(byte, 5);
        Close(f);
    });
    EXPECT_EQ(exit, -1) << m.host.ConsoleOutput();
}

TEST(RecordFile, SeekPastTheEndIsNoErrorButTheReadAfterIt) {
    // The file has 10 bytes, so 10 is exactly its end; the others lie further past it, at the
    // largest position, or before the start.
    for (int32_t position : {10, 11, 100000, INT32_MAX, -1}) {
        Machine m;
        WriteGameFile(Picture, Bytes(10));
        TypeKeyAfterReport(m.host);
        bool seekDone = false;
        int exit = m.Run([&] {
            RecordFile f;
            Assign(f, Picture);
            Reset(f, 1);
            Seek(f, position);
            uint8_t bytes[4];
            // BlockRead reports the shortage through its count and lets the program go on, where
            // Read from the same position ends it.
            EXPECT_EQ(BlockRead(f, bytes, 4), 0u);
            seekDone = true;
            Read(f, bytes);
        });
        EXPECT_TRUE(seekDone) << "position " << position;
        EXPECT_EQ(exit, 100) << "position " << position;
    }
}

TEST(RecordFile, BlockReadGivesTheWholeRecordsThatAreThere) {
    Machine m;
    WriteGameFile(Picture, Bytes(10));
    int exit = m.Run([&] {
        RecordFile f;
        Assign(f, Picture);
        Reset(f, 4);
        uint8_t records[5 * 4];
        // A filler that is not in the file, so the 7 checked below can only have come from the
        // read.
        std::memset(records, 0xEE, sizeof records);
        // 10 bytes hold two whole records of 4; the 2 bytes left over do not count, and the next
        // call gives 0.
        EXPECT_EQ(BlockRead(f, records, 5), 2u);
        EXPECT_EQ(records[7], 7);
        EXPECT_EQ(BlockRead(f, records, 5), 0u);
        Seek(f, 1);
        EXPECT_EQ(BlockRead(f, records, 1), 1u);
        EXPECT_EQ(records[0], 4);
        Close(f);
    });
    EXPECT_EQ(exit, -1) << m.host.ConsoleOutput();
}

TEST(RecordFile, UseOfAFileNotOpenIsError103) {
    // The first error ends the run, so each misuse needs a run of its own.
    for (int step = 0; step < 5; ++step) {
        Machine m;
        WriteGameFile(Picture, Bytes(40));
        TypeKeyAfterReport(m.host);
        int exit = m.Run([&] {
            RecordFile f;
            Assign(f, Picture);
            uint8_t byte;
            if (step == 0) Read(f, &byte);  // never opened
            if (step == 1) Seek(f, 0);
            if (step == 2) BlockRead(f, &byte, 1);
            // Steps 0 to 2 have ended the run before this line; steps 3 and 4 open and close the
            // file properly first, then misuse it.
            Reset(f, 1);
            Close(f);
            if (step == 3) Close(f);  // closed twice
            if (step == 4) Read(f, &byte);
        });
        EXPECT_EQ(exit, 103) << "step " << step;
        // The report names the file even when it was never opened, as Assign alone supplies the
        // name.
        EXPECT_TRUE(Holds(m.host.ConsoleOutput(),
                          " Ошибка ввода-вывода 103 (файл не открыт) в файле images\\short.stg "));
    }
}

}  // namespace
