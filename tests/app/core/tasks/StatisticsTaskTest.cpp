// Statistics of a selection: the rows agree with what sox measures on the
// same file, the values of silence and a full-scale square, the channel
// names, reading in blocks, and the dialog's table.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CoreResource.h"
#include "TaskFixtures.h"
#include "TestApp.h"
#include "TestSupport.h"
#include "UnixTools.h"
#include "dialogs/StatisticsDlg.h"
#include "document/AudioDoc.h"
#include "tasks/StatisticsTask.h"

namespace statistics_test {

using namespace task_test;
using Rows = std::vector<std::vector<std::string>>;

// The table's rows as strings; the table is emptied.
Rows TakeRows(CStatisticsTable& table)
{
    Rows rows;
    while (!table.IsEmpty()) {
        std::unique_ptr<CStringList> row(table.RemoveHead());
        rows.emplace_back();
        for (POSITION pos = row->GetHeadPosition(); pos;)
            rows.back().emplace_back(static_cast<LPCSTR>(row->GetNext(pos)));
    }
    return rows;
}

Rows Measure(IUnknown* source, const CSection& section)
{
    CStatisticsTable table;
    {
        CStatisticsTask task(source, &table, section);
        EXPECT_TRUE(RunToEnd(task));
        EXPECT_FLOAT_EQ(task.GetProgress(), 1.0f);
    }
    return TakeRows(table);
}

// The value of a row for a channel (1 = the first channel) as a number.
double Value(const Rows& rows, const std::string& name, int channel)
{
    for (const auto& row : rows) {
        if (row[0] == name)
            return std::stod(row.at(static_cast<size_t>(channel)));
    }
    ADD_FAILURE() << "no row " << name;
    return 0.0;
}

TEST(StatisticsTaskTest, RowsAgreeWithSoxOnTheSameFile)
{
    testing_support::ComApartment com;
    ASSERT_EQ(testing_support::RegisterServer("AudioCore.dll"), 0);
    TheTestApp();
    unix_tools::ScratchFolder folder;
    // Different in each channel, with an offset, several blocks long.
    ASSERT_EQ(unix_tools::run("sox -n -r 44100 -c 2 -b 16 " + folder.unixPath("in.wav") +
                              " synth 3 sine 440 pinknoise vol 0.6 dcshift 0.013"),
              0);
    ASSERT_EQ(unix_tools::run("sox " + folder.unixPath("in.wav") + " -n stats 2> " + folder.unixPath("stats.txt")), 0);
    // sox: one line per quantity, the overall value first, then each channel's.
    std::map<std::string, std::vector<double>> sox;
    std::ifstream text(folder.path("stats.txt"));
    for (std::string line; std::getline(text, line);) {
        if (line.size() < 12)
            continue;
        std::istringstream values(line.substr(11));
        for (double v; values >> v;)
            sox[line.substr(0, 11)].push_back(v);
    }

    CAudioDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(folder.path("in.wav").c_str()));
    const Rows rows = Measure(doc.m_pAudio, CSection(0, doc.GetLength()));
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        const double maximum = sox["Max level  "].at(c), minimum = sox["Min level  "].at(c);
        // Ours are printed to 0.01 dB and 0.001 %, sox's to 0.01 dB and 1e-6.
        EXPECT_NEAR(Value(rows, "RMS Power", c), sox["RMS lev dB "].at(c), 0.0101);
        EXPECT_NEAR(Value(rows, "Maximum peak", c), 20 * std::log10(std::fabs(maximum)), 0.0051);
        EXPECT_NEAR(Value(rows, "Minimum peak", c), 20 * std::log10(std::fabs(minimum)), 0.0051);
        EXPECT_NEAR(std::max(Value(rows, "Maximum peak", c), Value(rows, "Minimum peak", c)), sox["Pk lev dB  "].at(c),
                    0.0101);
        EXPECT_NEAR(Value(rows, "Average (DC offset)", c) / 100, sox["DC offset  "].at(c), 0.51e-5 + 0.51e-6);
    }
}

TEST(StatisticsTaskTest, SilenceAndAFullScaleSquare)
{
    testing_support::ComApartment com;
    TheTestApp();
    // Both from frame 44100 on, one second long.
    std::vector<float> samples(2 * 100000, 0.0f);
    for (size_t f = 44100; f < 88200; ++f)
        samples[2 * f + 1] = (f / 50) % 2 == 0 ? 1.0f : -1.0f;
    auto audio = ObjectWith(samples, 2);
    const Rows rows = Measure(audio, CSection(44100, 88200));
    const Rows expected = {
        {"Value", "Front left", "Front right"},
        {"RMS Power", "-144.00 dB", "0.00 dB"},
        {"Maximum peak", "-144.00 dB", "0.00 dB"},
        {"Minimum peak", "-144.00 dB", "0.00 dB"},
        {"Position of maximum peak", "00:00:01:000", "00:00:01:000"},
        {"Position of minimum peak", "00:00:01:000", "00:00:01:001"},
        {"Average (DC offset)", "0.000 %", "0.000 %"},
        {"Zero crossings", "0", "881"},   // every change of sign
        {"Zero crossing rate", "0.00 Hz", "881.00 Hz"},
    };
    EXPECT_EQ(rows, expected);
}

TEST(StatisticsTaskTest, ZeroCountsAsNegativeAndPeaksAreWhereTheyFirstOccur)
{
    testing_support::ComApartment com;
    TheTestApp();
    // 0, 0.5, 0, 0.5 crosses three times, the rest three more; the peaks
    // recur later.
    auto audio = ObjectWith({0.0f, 0.5f, 0.0f, 0.5f, -0.25f, 0.5f, -0.25f}, 1, 1000);
    const Rows rows = Measure(audio, CSection(0, 7));
    ASSERT_EQ(rows[0], (std::vector<std::string>{"Value", "Front center"}));
    EXPECT_EQ(rows[4][1], "00:00:00:001");   // the first 0.5
    EXPECT_EQ(rows[5][1], "00:00:00:004");   // the first -0.25
    EXPECT_EQ(rows[7][1], "6");
    EXPECT_EQ(rows[8][1], "857.14 Hz");      // 6 x 1000 / 7
}

TEST(StatisticsTaskTest, ChannelNamesByLayoutAndAllRowsForAnyCount)
{
    testing_support::ComApartment com;
    TheTestApp();
    struct Case
    {
        short channels;
        std::vector<std::string> header;
    };
    const Case cases[] = {
        {3, {"Value"}},
        {6, {"Value", "Front left", "Front right", "Front center", "Low frequency effect (LFE)", "Back left",
             "Back right"}},
        {8, {"Value", "Front left", "Front right", "Front center", "Low frequency effect (LFE)", "Back left",
             "Back right", "Auxillary left", "Auxillary right"}},
        {10, {"Value"}},   // more than the program's layouts still measures every channel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channels);
        FakeReader reader(std::vector<float>(static_cast<size_t>(c.channels) * 10, 0.25f), c.channels);
        const Rows rows = Measure(&reader, CSection(0, 10));
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[0], c.header);
        for (size_t r = 1; r < rows.size(); ++r)
            EXPECT_EQ(rows[r].size(), static_cast<size_t>(c.channels) + 1) << rows[r][0];
        EXPECT_EQ(rows[6].back(), "25.000 %");
    }
}

TEST(StatisticsTaskTest, ReadsInBlocksOf65536Frames)
{
    testing_support::ComApartment com;
    TheTestApp();
    FakeReader reader(std::vector<float>(2 * 120000, 0.1f), 2);
    Measure(&reader, CSection(10000, 110000));
    EXPECT_EQ(reader.m_reads, (std::vector<std::pair<int64_t, long>>{{10000, 65536}, {75536, 34464}}));
    EXPECT_EQ(reader.m_beginReads, 1);
    EXPECT_EQ(reader.m_endReads, 1);
}

TEST(StatisticsTaskTest, TheDialogShowsOneColumnPerHeaderString)
{
    testing_support::ComApartment com;
    TheTestApp();
    auto audio = ObjectWith(std::vector<float>(2 * 1000, 0.5f), 2);
    CStatisticsTable table;
    {
        CStatisticsTask task(audio, &table, CSection(0, 1000));
        ASSERT_TRUE(RunToEnd(task));
    }
    CStatisticsDlg dlg(&table);
    std::vector<std::pair<int, int>> columns;   // width, format
    std::vector<std::string> firstRow;
    int items = 0;
    const CScript answer([&] {
        const HWND hDlg = FindDialog("Statistics");
        if (!hDlg)
            return false;
        const HWND hList = ::GetDlgItem(hDlg, IDC_STATISTICS_LIST);
        LVCOLUMNA column{LVCF_WIDTH | LVCF_FMT};
        for (int i = 0; ::SendMessageA(hList, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)); ++i)
            columns.emplace_back(column.cx, column.fmt & LVCFMT_JUSTIFYMASK);
        items = static_cast<int>(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
        for (int sub = 0; sub < 3; ++sub) {
            char text[64] = "";
            LVITEMA item{};
            item.iSubItem = sub;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(hList, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
            firstRow.emplace_back(text);
        }
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(columns, (std::vector<std::pair<int, int>>{{140, LVCFMT_RIGHT}, {80, LVCFMT_RIGHT}, {80, LVCFMT_RIGHT}}));
    EXPECT_EQ(items, 8);
    EXPECT_EQ(firstRow, (std::vector<std::string>{"RMS Power", "-6.02 dB", "-6.02 dB"}));
    TakeRows(table);
}

} // namespace statistics_test
