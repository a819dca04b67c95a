-- The same work as the interpreter's recursion benchmark: the doubly
-- recursive Fibonacci function. Prints the CPU seconds and the result.
local n = tonumber(arg[1]) or 25
local function fib(k)
  if k < 2 then return k end
  return fib(k - 1) + fib(k - 2)
end
local start = os.clock()
local result = fib(n)
local elapsed = os.clock() - start
print(string.format("%.9f %d", elapsed, result))
