-- The same work as the interpreter's local-additions benchmark: a loop of
-- n additions into a local, written as the while-loop that the byte code
-- spells out (compare, branch, add, increment). Prints the CPU seconds.
local n = tonumber(arg[1]) or 10000000
local start = os.clock()
local sum = 0
local i = 0
while i < n do
  sum = sum + i
  i = i + 1
end
local elapsed = os.clock() - start
print(string.format("%.9f %.0f", elapsed, sum))
