// Replaced by the export core.
