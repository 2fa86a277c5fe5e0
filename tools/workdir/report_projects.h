#pragma once

#include <QString>

// Writes the record report projects held in this tool (reporty/zapisnica.zrp
// and reporty/zapisnicaokr.zrp) into the working directory `dir`, replacing
// older copies. Returns how many were written; throws StoreError.
int deliverReportProjects(const QString &dir);
