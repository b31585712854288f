#pragma once
// A folder the ladder does not name.
