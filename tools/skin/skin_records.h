// Drawing every skin image and turning the entry tables into container records.
#pragma once

#include <vector>

#include "platform/common/skin/skin_container.h"

// The records of the whole skin: the 46 entries in stored order, then the menu tick.
std::vector<verbolo::SkinRecord> DrawSkinRecords();
