#pragma once

class TdtmAppData;
class TfrmPlomoMainWindow;

// The main window's "Export Tasks..." beside "Print Task List": the tasks of both lists written to
// an iCalendar (.ics) or a CSV (.csv) file that the user picks.
void WireTaskExport(TdtmAppData& data, TfrmPlomoMainWindow& window);
