#pragma once

// The lists screen's settings in the company's settings file ("QMX88%04d.CFG", section
// "M7320"): how long former workers stay in the register, and the CSV encoding.
namespace ListSettings {

// 5 (the rule) or 3 (the transitional period); anything else reads as 5.
int retentionYears();
void setRetentionYears(int years);

// 0 UTF-8 with byte-order mark, 1 CP932.
int csvEncoding();
void setCsvEncoding(int encoding);

} // namespace ListSettings
