// Replaced by the list rules.
