#pragma once

// The headers of report/internal/ are the engine's own: its layout, text fitting, painting and
// the joining of PDF parts, which may change with it. Reports are made with the headers of
// report/ alone; only the engine and its own tests are built with TAVOVL_REPORT_INTERNAL (the
// target tavovl_report_internals).
#ifndef TAVOVL_REPORT_INTERNAL
#error "report/internal/ belongs to the report engine; include the headers of report/ instead"
#endif
