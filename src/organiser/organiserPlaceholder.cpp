// Replaced by the list inspector.
