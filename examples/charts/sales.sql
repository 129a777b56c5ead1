-- Monthly sales of three regions, in ten thousand yuan: the table the demo
-- draws as a chart with one command.
CREATE TABLE sales(month TEXT, north REAL, east REAL, south REAL);
INSERT INTO sales VALUES
  ('一月', 120, 90, 60), ('二月', 135, 110, 72), ('三月', 98, 125, 85),
  ('四月', 160, 118, 80), ('五月', 172, 140, 95), ('六月', 150, 165, 102);
