#pragma once
// Down the ladder: allowed.
